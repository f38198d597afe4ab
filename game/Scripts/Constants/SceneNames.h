#pragma once
// The names of the scenes the game loads, as the content's manifest lists them.

namespace fendrel {

struct SceneNames {
    static constexpr const char* BOOT = "Boot";
    static constexpr const char* GAME = "Game";
    static constexpr const char* GAMEPLAY = "Gameplay";
};

}  // namespace fendrel
