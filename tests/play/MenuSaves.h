#pragma once
// Saved progress that the menu tests and benchmarks start from.
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

namespace playtest {

// Past the introduction and the three menu tutorials, at `level` and `mission` of chapter 1.
inline void SetMenuProgress(fendrel::PersistentData& data, int level, int mission) {
    data.TutorialProgressData.PassedTutorialIds = {fendrel::TutorialsManager::GameplayIntroTutorialId,
                                                   "daily_reward_tutorial", "plane_upgrade_tutorial",
                                                   "skill_upgrade_tutorial"};
    data.ProgressData.GlobalLevel = level;
    data.ProgressData.Mission = mission;
}

}  // namespace playtest
