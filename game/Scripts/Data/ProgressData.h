#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>

namespace fendrel {

// The level, mission and chapter counters. Field names are the stored keys.
struct ProgressData {
    int32_t GlobalLevel = 1;
    int32_t Mission = 1;
    int32_t Chapter = 1;
    int32_t ChapterLevel = 1;
    int32_t MissionLevel = 1;

    ENGINE_SETTINGS_FIELDS(ProgressData, GlobalLevel, Mission, Chapter, ChapterLevel, MissionLevel)
};

}  // namespace fendrel
