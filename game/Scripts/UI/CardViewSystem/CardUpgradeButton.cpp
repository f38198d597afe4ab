/*
 * Prices a card's next level, draws it on the button and takes the cards and coins for it. The
 * button and TryPayUpgrade both go through CardPriceOf and CoinPriceOf, so the look and the
 * payment compare the same whole numbers. Their level arguments differ: UpdateButton takes the
 * level to be bought, TryPayUpgrade the level already reached, to which it adds one. A click is
 * only passed on through OnUpgrade.
 */
#include "game/Scripts/UI/CardViewSystem/CardUpgradeButton.h"

#include "engine/math/Mathf.h"
#include "game/Scripts/Game/CardUpgradeSystem/CardUpgrade.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/Utilities/CustomExtensions.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

namespace {

engine::GameObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->GetGameObject() : nullptr;
}

// A missing slot counts as empty, so it can cover a price of 0 but nothing above it.
int64_t AmountOf(const InventorySlot* slot) {
    return slot != nullptr ? slot->CurrentAmount() : 0;
}

}  // namespace

int64_t CardPriceOf(const CardUpgrade& upgrade, int32_t level) {
    return engine::SaturateCast<int64_t>(upgrade.GetCardPrice(level));
}

int64_t CoinPriceOf(const CardUpgrade& upgrade, int32_t level) {
    return engine::SaturateCast<int64_t>(upgrade.GetCoinPrice(level));
}

bool TryPayUpgrade(const CardUpgrade& upgrade, int32_t level, InventorySlot* cardSlot,
                   InventorySlot* coinSlot) {
    // With a maximum of 10, level 9 can still buy level 10, and level 10 buys nothing. Past this
    // test `level + 1` cannot overflow either.
    if (level >= upgrade.MaxLevel()) {
        return false;
    }
    const int64_t cards = CardPriceOf(upgrade, level + 1);
    const int64_t coins = CoinPriceOf(upgrade, level + 1);
    // Both amounts are tested before either is taken, so a lack of coins does not cost the cards.
    if (AmountOf(cardSlot) < cards || AmountOf(coinSlot) < coins) {
        return false;
    }
    // A slot can be null here only if its price is not above 0, so nothing is owed from it.
    if (cardSlot != nullptr) {
        cardSlot->AddAmount(-cards);
    }
    if (coinSlot != nullptr) {
        coinSlot->AddAmount(-coins);
    }
    return true;
}

void CardUpgradeButton::SetParts(Parts parts) {
    _parts = std::move(parts);
    _click = {};
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { OnUpgrade.Invoke(); });
    }
}

void CardUpgradeButton::UpdateButton(const CardUpgrade& upgrade, const InventorySlot* cardSlot,
                                     const InventorySlot* coinSlot, int32_t nextLevel) {
    cardview::SetIcon(_parts.cardsIcon.Get(), upgrade.CardItem() ? upgrade.CardItem()->Icon() : nullptr);
    cardview::SetIcon(_parts.coinsIcon.Get(), upgrade.CoinItem() ? upgrade.CoinItem()->Icon() : nullptr);
    // A card at the maximum arrives here with one level more: at a maximum of 10, nextLevel 11
    // shows the maxed label. Returning now avoids asking for the prices of a level that does not
    // exist.
    if (nextLevel > upgrade.MaxLevel()) {
        cardview::Show(ObjectOf(_parts.maxedLabel.Get()), true);
        cardview::Show(ObjectOf(_parts.cardsLabel.Get()), false);
        cardview::Show(ObjectOf(_parts.coinsLabel.Get()), false);
        return;
    }
    cardview::Show(ObjectOf(_parts.maxedLabel.Get()), false);
    cardview::Show(ObjectOf(_parts.cardsLabel.Get()), true);
    cardview::Show(ObjectOf(_parts.coinsLabel.Get()), true);
    const int64_t cards = CardPriceOf(upgrade, nextLevel);
    const int64_t coins = CoinPriceOf(upgrade, nextLevel);
    cardview::SetText(_parts.cardsLabel.Get(), CustomExtensions::CurrencyPrettyString(cards));
    cardview::SetText(_parts.coinsLabel.Get(), CustomExtensions::CurrencyPrettyString(coins));
    const bool affordable = AmountOf(cardSlot) >= cards && AmountOf(coinSlot) >= coins;
    cardview::Show(_parts.activeState.Get(), affordable);
    cardview::Show(_parts.inactiveState.Get(), !affordable);
    TintPrices(affordable);
}

void CardUpgradeButton::TintPrices(bool active) {
    engine::ui::Text* cards = _parts.cardsLabel.Get();
    engine::ui::Text* coins = _parts.coinsLabel.Get();
    if (!_parts.activeTextColor || cards == nullptr || coins == nullptr) {
        return;
    }
    // Read once, before the first SetColor below; a later reading could take the active tint for
    // the labels' own colours and lose the inactive look.
    if (!_priceColors) {
        _priceColors.emplace(cards->GetColor(), coins->GetColor());
    }
    cards->SetColor(active ? *_parts.activeTextColor : _priceColors->first);
    coins->SetColor(active ? *_parts.activeTextColor : _priceColors->second);
}

}  // namespace fendrel
