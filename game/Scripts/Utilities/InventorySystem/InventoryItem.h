#pragma once
#include "game/Scripts/Game/LootSystem/LootItem.h"

#include <string>

namespace fendrel {

// A countable good held in inventory slots (coins, gems, cards). One asset object per item: the
// main inventory credits a transfer only to the slot of that very object.
class InventoryItem final : public LootItem {
public:
    const std::string& Id() const override { return _id; }
    const engine::ui::Sprite* Icon() const override { return _icon.get(); }

    void Validate(engine::ValidationContext& context) const override;

private:
    std::string _id;
    engine::ui::SpritePtr _icon;
    ENGINE_SETTINGS_FIELDS(InventoryItem, _id, _icon)
};

}  // namespace fendrel
