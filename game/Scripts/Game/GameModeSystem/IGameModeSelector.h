#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/GameModeSystem/GameMode.h"

namespace fendrel {

// The game mode chosen for the next match.
class IGameModeSelector {
public:
    virtual ~IGameModeSelector() = default;
    virtual engine::Event<>& OnGameModeChanged() = 0;
    virtual GameMode CurrentGameMode() const = 0;
    // Stores the mode, then raises OnGameModeChanged.
    virtual void SetGameMode(GameMode mode) = 0;
};

}  // namespace fendrel
