#pragma once
// The local player's id and the nicknames given to computer-controlled players.
#include <array>
#include <string>
#include <string_view>

namespace fendrel {

struct UserNames {
    // The local player's user id: this installation's stable device id.
    static const std::string& OwnerId();
    // Nicknames for computer-controlled players.
    static const std::array<std::string_view, 99>& BotNames();
};

}  // namespace fendrel
