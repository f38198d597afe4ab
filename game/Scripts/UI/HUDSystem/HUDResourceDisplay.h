#pragma once
// A resource counter of a user's unsaved inventory: the item's icon and its amount in the short
// currency form, both punched when the amount changes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fendrel {

class InventoryItem;
class IUserInventory;
class TransientItemSlot;

class HUDResourceDisplay final : public engine::Component {
public:
    // Binds to the inventory's slot of the item. Without an inventory (the local player may have
    // none yet) the counter shows 0 and follows nothing.
    void Initialize(IUserInventory* userInventory);

    TransientItemSlot* ItemSlot() const { return _itemSlot; }

    // Scene data.
    void SetInventoryItem(const InventoryItem* inventoryItem) { _inventoryItem = inventoryItem; }
    void SetCountLabel(engine::ui::Text* countLabel) { _countLabel = countLabel; }
    void SetIconImage(engine::ui::Image* iconImage) { _iconImage = iconImage; }

private:
    void Awake() override;
    void OnDestroy() override;
    void ShowAmount();
    void OnAmountChanged();

    const InventoryItem* _inventoryItem = nullptr;
    engine::Ref<engine::ui::Text> _countLabel;
    engine::Ref<engine::ui::Image> _iconImage;
    TransientItemSlot* _itemSlot = nullptr;
    engine::Subscription _amountChanged;
    engine::Tween _scaleTextTween;
    engine::Tween _scaleIconTween;
};

}  // namespace fendrel
