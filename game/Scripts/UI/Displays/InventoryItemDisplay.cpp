/*
 * Ties a count label and an icon to one slot of the main inventory. The slot is looked up once in
 * Awake, shown afresh on every enable and then followed through its change event until the display
 * is disabled. Both punches share the same constants but run in separate tweens, so a count change
 * and an icon hit can play together.
 */
#include "game/Scripts/UI/Displays/InventoryItemDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/Utilities/CustomExtensions.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

namespace {
constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.2f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 0.5f;
}  // namespace

void InventoryItemDisplay::Awake() {
    // The inventory has to be injected before Awake. Otherwise the slot stays null and OnEnable
    // leaves the label as it is, with no subscription.
    if (_mainInventory != nullptr && _parts.inventoryItem != nullptr) {
        _inventorySlot = _mainInventory->GetInventorySlot(*_parts.inventoryItem);
    }
    if (_parts.inventoryItem != nullptr) {
        cardview::SetIcon(_parts.iconImage.Get(), _parts.inventoryItem->Icon());
    }
}

void InventoryItemDisplay::OnEnable() {
    if (_inventorySlot == nullptr) {
        return;
    }
    // Changes made while the counter was hidden are shown now.
    ShowCount(_inventorySlot->CurrentAmount());
    // The callback captures this, so the subscription must not outlive the component; OnDisable
    // and OnDestroy both drop it.
    _amountChanged =
        _inventorySlot->AmountChanged.Subscribe([this](int64_t amount) { OnAmountChanged(amount); });
}

void InventoryItemDisplay::OnDestroy() {
    _amountChanged.Unsubscribe();
    _scaleTextTween.Kill();
    _scaleIconTween.Kill();
}

// Null when there is no icon or its transform is not a RectTransform, so callers must check.
engine::ui::RectTransform* InventoryItemDisplay::IconRect() const {
    engine::ui::Image* icon = _parts.iconImage.Get();
    return icon != nullptr ? dynamic_cast<engine::ui::RectTransform*>(&icon->GetTransform()) : nullptr;
}

void InventoryItemDisplay::OnAmountChanged(int64_t amount) {
    if (engine::ui::Text* label = _parts.countLabel.Get()) {
        // Finishes a running punch first, so the new one starts from the resting scale and quick
        // changes do not leave the label enlarged.
        _scaleTextTween.Kill(true);
        _scaleTextTween = engine::DOPunchScale(label->GetTransform(), engine::Vector3(kPunch, kPunch, kPunch),
                                               kPunchSeconds, kPunchVibrato, kPunchElasticity);
    }
    ShowCount(amount);
}

void InventoryItemDisplay::AnimateIcon() {
    if (engine::ui::Image* icon = _parts.iconImage.Get()) {
        _scaleIconTween.Kill(true);
        _scaleIconTween = engine::DOPunchScale(icon->GetTransform(), engine::Vector3(kPunch, kPunch, kPunch),
                                               kPunchSeconds, kPunchVibrato, kPunchElasticity)
                              .SetEase(engine::Ease::OutBack);
    }
}

void InventoryItemDisplay::ShowCount(int64_t amount) {
    cardview::SetText(_parts.countLabel.Get(), CustomExtensions::CurrencyPrettyString(amount));
}

}  // namespace fendrel
