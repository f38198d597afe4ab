#pragma once
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <string>

namespace fendrel {

// Display data of one stat, read by the aircraft views.
class StatSettings final : public engine::SettingsAsset {
public:
    StatId Id() const { return _id; }
    float MaxValue() const { return _maxValue; }
    const std::string& Title() const { return _title; }

    void Validate(engine::ValidationContext& context) const override;

private:
    StatId _id = StatId::None;
    float _maxValue = 0.0f;
    std::string _title;
    ENGINE_SETTINGS_FIELDS(StatSettings, _id, _maxValue, _title)
};

} // namespace fendrel
