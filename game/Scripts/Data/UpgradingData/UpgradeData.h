/*
 * Plain record of an upgrade; one made from an id alone starts at level 1 with Initial and Step at
 * 0.
 */
#pragma once
#include "engine/assets/FieldVisitor.h"

#include <cstdint>
#include <string>
#include <utility>

namespace fendrel {

// One game upgrade's saved state.
struct UpgradeData {
    std::string Id;
    int32_t Initial = 0;
    int32_t Level = 1;
    int32_t Step = 0;

    UpgradeData() = default;
    explicit UpgradeData(std::string id) : Id(std::move(id)) {}

    ENGINE_SETTINGS_FIELDS(UpgradeData, Id, Initial, Level, Step)
};

}  // namespace fendrel
