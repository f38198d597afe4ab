/*
 * Follows one item's slot in an inventory and shows its amount. Awake sets the icon, Initialize
 * finds the slot by the item's id and subscribes, and each change punches icon and label and then
 * writes the new amount. The item must be set before both, as setting it later refreshes nothing.
 */
#include "game/Scripts/UI/HUDSystem/HUDResourceDisplay.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/Utilities/CustomExtensions.h"
#include "game/Scripts/Utilities/InventorySystem/IUserInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"

namespace fendrel {

namespace {

constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 0.5f;

}  // namespace

void HUDResourceDisplay::Awake() {
    if (_inventoryItem != nullptr) {
        cardview::SetIcon(_iconImage.Get(), _inventoryItem->Icon());
    }
}

void HUDResourceDisplay::Initialize(IUserInventory* userInventory) {
    // Released first because the new inventory may be null, and then nothing would replace the old
    // subscription.
    _amountChanged = engine::Subscription();
    _itemSlot = userInventory != nullptr && _inventoryItem != nullptr
                    ? &userInventory->GetSlot(_inventoryItem->Id())
                    : nullptr;
    if (_itemSlot != nullptr) {
        _amountChanged = _itemSlot->AmountChanged.Subscribe([this](int64_t) { OnAmountChanged(); });
    }
    ShowAmount();
}

void HUDResourceDisplay::ShowAmount() {
    const int64_t amount = _itemSlot != nullptr ? _itemSlot->CurrentAmount() : 0;
    cardview::SetText(_countLabel.Get(), CustomExtensions::CurrencyPrettyString(amount));
}

void HUDResourceDisplay::OnAmountChanged() {
    if (engine::ui::Image* icon = _iconImage.Get()) {
        // Ends a running punch so that the next one starts from the resting scale. Started in
        // mid-swing, quick changes could leave the icon at a wrong size.
        _scaleIconTween.Complete();
        _scaleIconTween = engine::DOPunchScale(icon->GetTransform(), engine::Vector3::One() * kPunch,
                                               kPunchSeconds, kPunchVibrato, kPunchElasticity)
                              .SetEase(engine::Ease::OutBack);
    }
    if (engine::ui::Text* label = _countLabel.Get()) {
        _scaleTextTween.Complete();
        _scaleTextTween = engine::DOPunchScale(label->GetTransform(), engine::Vector3::One() * kPunch,
                                               kPunchSeconds, kPunchVibrato, kPunchElasticity);
    }
    ShowAmount();
}

void HUDResourceDisplay::OnDestroy() {
    // The callback captures this display, and the tweens drive transforms of other components, so
    // neither may outlast it.
    _amountChanged = engine::Subscription();
    _scaleTextTween.Kill();
    _scaleIconTween.Kill();
}

}  // namespace fendrel
