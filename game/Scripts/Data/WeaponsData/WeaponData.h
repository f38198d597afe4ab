#pragma once
#include "engine/assets/FieldVisitor.h"

#include <optional>
#include <string>

namespace fendrel {

// One weapon's saved state; the id is stored as null until one is set.
struct WeaponData {
    std::optional<std::string> Id;  // absent until set
    bool IsUnlocked = false;

    ENGINE_SETTINGS_FIELDS(WeaponData, Id, IsUnlocked)
};

}  // namespace fendrel
