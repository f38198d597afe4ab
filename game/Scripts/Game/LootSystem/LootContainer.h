#pragma once
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/LootSystem/LootEntry.h"

#include <vector>

namespace fendrel {

// The items a box of one rarity pays.
class LootContainer final : public engine::SettingsAsset {
public:
    const std::vector<LootEntry>& Items() const { return _items; }

    void Validate(engine::ValidationContext& context) const override;

private:
    std::vector<LootEntry> _items;
    ENGINE_SETTINGS_FIELDS(LootContainer, _items)
};

}  // namespace fendrel
