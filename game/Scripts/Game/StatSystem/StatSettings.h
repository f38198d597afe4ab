#pragma once
#include "engine/assets/SettingsAsset.h"
#include "engine/ui/Sprite.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <string>

namespace fendrel {

// Display data of one stat, read by the aircraft views.
class StatSettings final : public engine::SettingsAsset {
public:
    StatId Id() const { return _id; }
    float MaxValue() const { return _maxValue; }
    const std::string& Title() const { return _title; }
    // Null while the stat has no picture.
    const engine::ui::Sprite* Icon() const { return _icon.get(); }

    void Validate(engine::ValidationContext& context) const override;

private:
    StatId _id = StatId::None;
    float _maxValue = 0.0f;
    std::string _title;
    engine::ui::SpritePtr _icon;
    ENGINE_SETTINGS_FIELDS(StatSettings, _id, _maxValue, _title, _icon)
};

}  // namespace fendrel
