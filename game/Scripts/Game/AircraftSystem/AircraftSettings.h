#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/ui/Sprite.h"
#include "game/Scripts/Game/CardUnlockSystem/CardUnlock.h"
#include "game/Scripts/Game/CardUpgradeSystem/AircraftCardUpgrade.h"

#include <string>

namespace fendrel {

// One aircraft of the roster: its texts, its template, how it unlocks and what its levels cost and
// give.
class AircraftSettings final : public engine::SettingsAsset {
public:
    const std::string& Id() const { return _id; }
    const std::string& Title() const { return _title; }
    const std::string& Description() const { return _description; }
    const engine::ui::Sprite* Icon() const { return _icon.get(); }
    const engine::AssetReference& AssetReference() const { return _assetReference; }
    bool IsEquippedByDefault() const { return _equippedByDefault; }
    const CardUnlock& Unlock() const { return _unlock; }
    const AircraftCardUpgrade& Upgrade() const { return _upgrade; }

    // An id; the unlock and upgrade rules; and never completely locked, since the collection would
    // still let such an aircraft collect unlock cards.
    void Validate(engine::ValidationContext& context) const override;

private:
    std::string _id;
    std::string _title;
    std::string _description;
    engine::ui::SpritePtr _icon;
    engine::AssetReference _assetReference;
    bool _equippedByDefault = false;
    CardUnlock _unlock;
    AircraftCardUpgrade _upgrade;
    ENGINE_SETTINGS_FIELDS(AircraftSettings, _id, _icon, _title, _description, _assetReference,
                           _equippedByDefault, _unlock, _upgrade)
};

}  // namespace fendrel
