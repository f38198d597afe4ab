/*
 * Holds a skill's progress as plain values; a record made from an id alone starts at level 1,
 * without cards and locked.
 */
#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <utility>

namespace fendrel {

// One skill's saved state.
struct SkillData {
    std::string Id;
    int32_t Level = 1;
    int32_t UnlockCards = 0;
    bool IsUnlocking = false;
    bool IsUnlocked = false;

    SkillData() = default;
    explicit SkillData(std::string id) : Id(std::move(id)) {}

    ENGINE_SETTINGS_FIELDS(SkillData, Id, Level, UnlockCards, IsUnlocking, IsUnlocked)
};

}  // namespace fendrel
