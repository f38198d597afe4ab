#pragma once
// The tutorial ids the game refers to before the tutorials themselves are built.

namespace fendrel {

class TutorialsManager {
public:
    // Stands in the passed tutorials once the introductory level is behind the player.
    static constexpr const char* GameplayIntroTutorialId = "gameplay_intro_tutorial";
};

}  // namespace fendrel
