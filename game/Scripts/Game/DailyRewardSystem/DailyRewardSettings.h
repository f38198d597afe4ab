#pragma once
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/LootSystem/Rarity.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <cstdint>

namespace fendrel {

// The day's rewards: for a number of finished levels, the rarity of the box it pays. Entries count
// in authored order (the claimed counter counts positions), so their keys must ascend.
class DailyRewardSettings final : public engine::SettingsAsset {
public:
    const SerializableDictionary<int32_t, Rarity>& LootBoxReward() const { return _lootBoxRewards; }

    // The rarity stored under the key `position`, if any.
    bool TryGetReward(int32_t position, Rarity& rarity) const {
        return _lootBoxRewards.TryGetValue(position, rarity);
    }

    // Keys strictly ascend in authored order and every rarity is on the scale.
    void Validate(engine::ValidationContext& context) const override;

private:
    SerializableDictionary<int32_t, Rarity> _lootBoxRewards;
    ENGINE_SETTINGS_FIELDS(DailyRewardSettings, _lootBoxRewards)
};

}  // namespace fendrel
