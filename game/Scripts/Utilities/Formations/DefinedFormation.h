/*
 * Holds a settings asset that maps a number of units to a list of points and checks those lists on
 * validation.
 */
#pragma once
#include "engine/assets/SettingsAsset.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <cstdint>
#include <vector>

namespace fendrel {

// Authored points for each number of units.
class DefinedFormation final : public engine::SettingsAsset {
public:
    DefinedFormation() = default;
    explicit DefinedFormation(SerializableDictionary<int32_t, std::vector<engine::Vector3>> points)
        : _points(std::move(points)) {}

    const SerializableDictionary<int32_t, std::vector<engine::Vector3>>& Points() const { return _points; }

    // Checks only that each list has a point: an empty list under 3 is reported with that key,
    // while two points under 3, or a dictionary without entries, pass.
    void Validate(engine::ValidationContext& context) const override {
        for (const auto& pair : _points) {
            context.Require(!pair.Value.empty(), "_points",
                            "the list for " + std::to_string(pair.Key) + " units holds no point");
        }
    }

private:
    SerializableDictionary<int32_t, std::vector<engine::Vector3>> _points;
    ENGINE_SETTINGS_FIELDS(DefinedFormation, _points)
};

}  // namespace fendrel
