#pragma once
// A counter of one main-inventory item (the coins and gems of the top bars): its icon and its
// amount as short currency text, with a small punch of the count on every change. Collected coins
// and gems fly to its icon.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

#include <cstdint>

namespace fendrel {

class InventoryItem;
class InventorySlot;

class InventoryItemDisplay final : public engine::Component {
public:
    struct Parts {
        const InventoryItem* inventoryItem = nullptr;
        engine::Ref<engine::ui::Text> countLabel{};
        engine::Ref<engine::ui::Image> iconImage{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Construct(IInventory& mainInventory) { _mainInventory = &mainInventory; }

    engine::ui::RectTransform* IconRect() const;
    void AnimateIcon();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _amountChanged.Unsubscribe(); }
    void OnDestroy() override;
    void OnAmountChanged(int64_t amount);
    void ShowCount(int64_t amount);

    Parts _parts;
    IInventory* _mainInventory = nullptr;
    InventorySlot* _inventorySlot = nullptr;
    engine::Subscription _amountChanged;
    engine::Tween _scaleTextTween;
    engine::Tween _scaleIconTween;
};

}  // namespace fendrel
