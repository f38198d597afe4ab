#pragma once
#include <cstdint>

namespace fendrel {

// The level, mission and chapter counters. Field names are the stored keys.
struct ProgressData {
    int32_t GlobalLevel = 1;
    int32_t Mission = 1;
    int32_t Chapter = 1;
    int32_t ChapterLevel = 1;
    int32_t MissionLevel = 1;
};

} // namespace fendrel
