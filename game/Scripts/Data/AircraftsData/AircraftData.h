/*
 * Holds one aircraft's progress as plain values with no rules of its own.
 */
#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <utility>

namespace fendrel {

// One aircraft's saved state.
struct AircraftData {
    std::string Id;
    int32_t Level = 1;
    int32_t UnlockCards = 0;
    bool IsUnlocking = false;
    bool IsUnlocked = false;
    bool IsEquipped = false;

    AircraftData() = default;
    // Sets the id alone, leaving level 1, no cards and the three flags false.
    explicit AircraftData(std::string id) : Id(std::move(id)) {}

    ENGINE_SETTINGS_FIELDS(AircraftData, Id, Level, UnlockCards, IsUnlocking, IsUnlocked, IsEquipped)
};

}  // namespace fendrel
