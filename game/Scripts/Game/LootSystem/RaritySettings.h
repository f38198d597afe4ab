#pragma once
// The table of loot rarities: each rarity's chance of a roll and its colours. Authored in JSON.
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/LootSystem/Rarity.h"
#include "game/Scripts/Game/LootSystem/RarityInfo.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

namespace fendrel {

class RaritySettings final : public engine::SettingsAsset {
public:
    // The rarity's entry. The validated table holds all seven; a rarity outside it is logged and
    // answered with a neutral entry (no chance, white) rather than failing the caller.
    const RarityInfo& GetRarityInfo(Rarity rarity) const;

    const SerializableDictionary<Rarity, RarityInfo>& Rarities() const { return _rarities; }

    // All seven rarities, each with a chance in [0, 100] and at least two gradient colours.
    void Validate(engine::ValidationContext& context) const override;

private:
    SerializableDictionary<Rarity, RarityInfo> _rarities;
    ENGINE_SETTINGS_FIELDS(RaritySettings, _rarities)
};

}  // namespace fendrel
