#pragma once
// Difficulty multipliers of the level objects, by chapter, mission and mission level. The environment
// spawner reads one value per container when it builds a level.
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <cstdint>

namespace fendrel {

struct InteractableModifier {
    int32_t Level = 1;       // the mission level from which the multiplier applies
    float Multipler = 1.0f;  // (sic) the name the authored tables use

    void VisitFields(engine::FieldVisitor& visitor) {
        visitor.Field("Level", Level);
        visitor.Field("Multipler", Multipler);
    }
};

class InteractableModifierSettings final : public engine::SettingsAsset {
public:
    InteractableModifierSettings() = default;
    explicit InteractableModifierSettings(SerializableDictionary<int32_t, InteractableModifier> modifiers)
        : _modifiers(std::move(modifiers)) {}

    // The mission's modifier; a mission past the largest key takes the largest key's; else null.
    const InteractableModifier* GetModifier(int32_t mission) const;

    void Validate(engine::ValidationContext& context) const override;

private:
    SerializableDictionary<int32_t, InteractableModifier> _modifiers;
    ENGINE_SETTINGS_FIELDS(InteractableModifierSettings, _modifiers)
};

class InteractableModifierContainer final : public engine::SettingsAsset {
public:
    InteractableModifierContainer() = default;
    explicit InteractableModifierContainer(
        SerializableDictionary<int32_t, const InteractableModifierSettings*> modifiers)
        : _modifiers(std::move(modifiers)) {}

    // A chapter past the largest key reads the largest key's table; 1 wherever no modifier applies.
    float GetModifierValue(int32_t chapter, int32_t mission, int32_t missionLevel) const;

    void Validate(engine::ValidationContext& context) const override;

private:
    SerializableDictionary<int32_t, const InteractableModifierSettings*> _modifiers;
    ENGINE_SETTINGS_FIELDS(InteractableModifierContainer, _modifiers)
};

}  // namespace fendrel
