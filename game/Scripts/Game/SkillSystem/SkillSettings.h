/*
 * Holds the authored data of one skill as a settings asset that other code reads through const
 * getters. The field list at the end ties the private members to the asset data, and validation
 * then checks the parts a skill can't do without. The id is the key under which other code, such
 * as the skill's views, finds the skill.
 */
#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/ui/Sprite.h"
#include "game/Scripts/Game/CardUnlockSystem/CardUnlock.h"
#include "game/Scripts/Game/CardUpgradeSystem/SkillCardUpgrade.h"
#include "game/Scripts/Game/LootSystem/RaritySettings.h"
#include "game/Scripts/UI/Helpers/TextColorPalette.h"

#include <string>

namespace fendrel {

// One skill: its texts, how it unlocks, what its levels cost and do, and its colours.
class SkillSettings final : public engine::SettingsAsset {
public:
    const std::string& Id() const { return _id; }
    const engine::ui::Sprite* Icon() const { return _icon.get(); }
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    const CardUnlock& Unlock() const { return _unlock; }
    const SkillCardUpgrade& Upgrade() const { return _upgrade; }
    const engine::AssetReference& AssetReference() const { return _assetReference; }
    const RaritySettings* Rarity() const { return _rarity; }
    bool NonStackable() const { return _nonStackable; }
    bool Offensive() const { return _offensive; }

    // The level's upgrade description with the colour placeholders replaced.
    std::string UpgradeDescription(int32_t level) const;

    void Validate(engine::ValidationContext& context) const override;

private:
    // Must not be empty: validation demands it, and a view group whose skill has an empty id is
    // left out.
    std::string _id;
    engine::ui::SpritePtr _icon;
    std::string _title;
    std::string _description;
    // May have an empty key; such a skill has no template to create.
    engine::AssetReference _assetReference;
    CardUnlock _unlock;
    SkillCardUpgrade _upgrade;
    const RaritySettings* _rarity = nullptr;
    // Optional, unlike the rarity, which validation requires.
    const TextColorPalette* _colorPalette = nullptr;
    bool _nonStackable = false;
    bool _offensive = false;
    ENGINE_SETTINGS_FIELDS(SkillSettings, _id, _icon, _title, _description, _assetReference, _unlock,
                           _upgrade, _rarity, _colorPalette, _nonStackable, _offensive)
};

}  // namespace fendrel
