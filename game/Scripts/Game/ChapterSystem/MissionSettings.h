#pragma once
#include "engine/assets/SettingsAsset.h"
#include "engine/ui/Sprite.h"
#include "game/Scripts/Game/ChapterSystem/SkyboxMaterial.h"
#include "game/Scripts/Game/LootSystem/LootEntry.h"

#include <string>
#include <vector>

namespace fendrel {

// One mission of a chapter: its title and icon, its sky, and what winning it pays.
class MissionSettings final : public engine::SettingsAsset {
public:
    const engine::ui::Sprite* Icon() const { return _icon.get(); }
    const std::string& Title() const { return _title; }
    const SkyboxMaterial* Skybox() const { return _skybox; }
    const std::vector<LootEntry>& Rewards() const { return _rewards; }

    // A sky, and at least one reward, each with an item and a positive amount.
    void Validate(engine::ValidationContext& context) const override;

private:
    engine::ui::SpritePtr _icon;
    std::string _title;
    const SkyboxMaterial* _skybox = nullptr;
    std::vector<LootEntry> _rewards;
    ENGINE_SETTINGS_FIELDS(MissionSettings, _icon, _title, _skybox, _rewards)
};

}  // namespace fendrel
