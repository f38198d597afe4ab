/*
 * Gives other code access to the current player by pointer.
 */
#pragma once

namespace fendrel {

class Player;

class IPlayerManager {
public:
    virtual ~IPlayerManager() = default;
    virtual Player* CurrentPlayer() const = 0;
};

}  // namespace fendrel
