/*
 * Builds the level name for analytics from saved progress. The tutorial check comes first, so the
 * chapter numbers are ignored until the intro's id is in the passed list.
 */
#include "game/Scripts/Services/Analytics/AnalyticsLevelName.h"

#include "game/Scripts/Data/ProgressData.h"
#include "game/Scripts/Data/TutorialProgressData.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <algorithm>

namespace fendrel {

std::string AnalyticsLevelName(const ProgressData& progress, const TutorialProgressData& tutorials) {
    const auto& passed = tutorials.PassedTutorialIds;
    if (std::find(passed.begin(), passed.end(), TutorialsManager::GameplayIntroTutorialId) == passed.end()) {
        return "tutorial";
    }
    // Chapter 2, mission 5, level 1 gives "ch2_m5_lv1"; the numbers go in as stored, without
    // padding or offset.
    return "ch" + std::to_string(progress.Chapter) + "_m" + std::to_string(progress.Mission) + "_lv" +
           std::to_string(progress.MissionLevel);
}

}  // namespace fendrel
