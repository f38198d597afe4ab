#pragma once
// The level name that analytics events carry: "ch{0}_m{1}_lv{2}" with the chapter, the mission and
// the mission level, or "tutorial" while the introductory level is not passed.
#include <string>

namespace fendrel {

struct ProgressData;
struct TutorialProgressData;

std::string AnalyticsLevelName(const ProgressData& progress, const TutorialProgressData& tutorials);

}  // namespace fendrel
