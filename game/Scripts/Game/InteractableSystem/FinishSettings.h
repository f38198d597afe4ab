#pragma once
// The health range of the finish wall's rows for each mission, before the chapter and the wall's
// own factor scale it.
#include "engine/assets/SettingsAsset.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <cstdint>

namespace fendrel {

class FinishSettings final : public engine::SettingsAsset {
public:
    static constexpr engine::Vector2 kDefaultRange{10.0f, 1000.0f};

    FinishSettings() = default;
    explicit FinishSettings(SerializableDictionary<int32_t, engine::Vector2> ranges)
        : _ranges(std::move(ranges)) {}

    // Missions past the last authored key read that key's range; a mission below it without an
    // entry of its own, or a table with no entries, reads the default range.
    engine::Vector2 GetRange(int32_t mission) const;
    const SerializableDictionary<int32_t, engine::Vector2>& Ranges() const { return _ranges; }

    void Validate(engine::ValidationContext& context) const override;

private:
    SerializableDictionary<int32_t, engine::Vector2> _ranges;
    ENGINE_SETTINGS_FIELDS(FinishSettings, _ranges)
};

}  // namespace fendrel
