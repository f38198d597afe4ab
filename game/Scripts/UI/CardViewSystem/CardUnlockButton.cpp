/*
 * Draws the price, the card count and the state of a card unlock, and takes its price from the gem
 * slot. The button only passes its click on through OnUnlock; the price is compared with the slot
 * in UpdateButton for the look and again in TryPayUnlock for the payment. Nothing here listens to
 * the inventory, so a caller has to draw again after an amount changes.
 */
#include "game/Scripts/UI/CardViewSystem/CardUnlockButton.h"

#include "game/Scripts/Game/CardUnlockSystem/CardUnlock.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <string>

namespace fendrel {

void CardUnlockButton::SetParts(Parts parts) {
    _parts = std::move(parts);
    // Clears the former button's subscription even when the new parts hold no button.
    _click = {};
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { OnUnlock.Invoke(); });
    }
}

void CardUnlockButton::UpdateButton(const CardUnlock& cardUnlock, const InventorySlot* gemSlot) {
    cardview::SetText(_parts.gemLabel.Get(), std::to_string(cardUnlock.BuyPrice()));
    cardview::SetIcon(_parts.gemIcon.Get(),
                      cardUnlock.BuyCurrency() ? cardUnlock.BuyCurrency()->Icon() : nullptr);
    // Without a slot the button is inactive, even at a price of 0. At a price of 50, 50 gems are
    // enough and 49 are not.
    const bool affordable = gemSlot != nullptr && gemSlot->CurrentAmount() >= cardUnlock.BuyPrice();
    cardview::Show(_parts.inactiveState.Get(), !affordable);
    cardview::Show(_parts.activeState.Get(), affordable);
}

namespace {
const engine::ui::Sprite* IconOf(const InventoryItem* item) {
    return item != nullptr ? item->Icon() : nullptr;
}
}  // namespace

void DrawUnlockingRow(const CardUnlock& cardUnlock, int32_t unlockCards, engine::ui::Text* label,
                      engine::ui::Text* priceLabel, engine::ui::Image* resourceIcon,
                      engine::ui::Image* cardIcon, engine::ui::Slider* slider) {
    const int32_t required = cardUnlock.CardsRequiredToUnlock();
    cardview::SetText(priceLabel, std::to_string(cardUnlock.BuyPrice()));
    cardview::SetIcon(resourceIcon, IconOf(cardUnlock.BuyCurrency()));
    cardview::SetIcon(cardIcon, IconOf(cardUnlock.CardItem()));
    // The count is not capped: 3 of 10 cards give "3/10" and a fill of 0.3, while 12 of 10 give
    // "12/10" and pass 1.2 to the slider.
    cardview::SetText(label, std::to_string(unlockCards) + "/" + std::to_string(required));
    cardview::SetValue(slider,
                       cardview::Ratio(static_cast<float>(unlockCards), static_cast<float>(required)));
}

void DrawLockedRow(const CardUnlock& cardUnlock, engine::ui::Text* lockLabel, engine::ui::Text* priceLabel,
                   engine::ui::Image* resourceIcon) {
    cardview::SetIcon(resourceIcon, IconOf(cardUnlock.BuyCurrency()));
    cardview::SetText(priceLabel, std::to_string(cardUnlock.BuyPrice()));
    cardview::SetText(lockLabel, "Available soon");
}

void ShowInventoryCounters(engine::GameObject* gems, engine::GameObject* coins, engine::GameObject* cards,
                           bool unlocked) {
    cardview::Show(gems, !unlocked);
    cardview::Show(coins, unlocked);
    cardview::Show(cards, unlocked);
}

bool TryPayUnlock(const CardUnlock& cardUnlock, InventorySlot* gemSlot) {
    // The test precedes the withdrawal, so a refusal leaves the slot as it was.
    if (gemSlot == nullptr || gemSlot->CurrentAmount() < cardUnlock.BuyPrice()) {
        return false;
    }
    // Widened before the minus, so the negation is done in 64 bits; a price of 50 adds -50.
    gemSlot->AddAmount(-static_cast<int64_t>(cardUnlock.BuyPrice()));
    return true;
}

// Same text and fill as in DrawUnlockingRow, so a change to either format belongs in both.
void CardUnlockProgress::UpdateProgress(const CardUnlock& cardUnlock, int32_t unlockCards) {
    cardview::SetIcon(_parts.icon.Get(), cardUnlock.CardItem() ? cardUnlock.CardItem()->Icon() : nullptr);
    const int32_t required = cardUnlock.CardsRequiredToUnlock();
    cardview::SetText(_parts.label.Get(), std::to_string(unlockCards) + "/" + std::to_string(required));
    cardview::SetValue(_parts.slider.Get(),
                       cardview::Ratio(static_cast<float>(unlockCards), static_cast<float>(required)));
}

}  // namespace fendrel
