#pragma once
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

namespace fendrel {

// One stat's growth on an aircraft card: a base value and the progression added per level.
struct StatProgress {
    float BaseValue() const { return _baseValue; }

    float _baseValue = 0.0f;
    const fendrel::Progression* Progression = nullptr;
    ENGINE_SETTINGS_FIELDS(StatProgress, _baseValue, Progression)
};

}  // namespace fendrel
