/*
 * Runs the shop from one coin slot. Initialize finds that slot, fills the loadout from the current
 * skills and deals the cards. A purchase comes in as a card's event, with the coins already taken,
 * and ends either in a free slot or in a block state that SlotSelected or Cancel resolves. Views
 * are reused between deals, so their subscriptions are cleared before they are wired again.
 * ApplySelectedSkills finally reads the loadout back from the slots.
 */
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/device/DeviceId.h"
#include "game/Scripts/Constants/UserNames.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillCardView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "game/Scripts/Utilities/CustomExtensions.h"
#include "game/Scripts/Utilities/InventorySystem/ITransientInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"

#include <algorithm>
#include <limits>

namespace fendrel {

void PitStopView::SetParts(Parts parts) {
    _parts = std::move(parts);
    // The old clicks are dropped before the new parts are wired, so a replaced button no longer
    // drives the shop and a repeated call does not double the handlers.
    _rerollClick = {};
    _cancelClick = {};
    if (engine::ui::Button* reroll = _parts.rerollButton.Get()) {
        _rerollClick = reroll->OnClick().Subscribe([this] { Reroll(); });
    }
    if (engine::ui::Button* cancel = _parts.cancelButton.Get()) {
        _cancelClick = cancel->OnClick().Subscribe([this] { Cancel(); });
    }
}

// The coin slot is looked up before the cards are dealt, because the prices depend on its amount.
// If the inventory or the coin item is missing, the error is logged and the shop still fills:
// prices are reckoned from 0 coins, the cards get no coin slot and the reroll button is hidden.
void PitStopView::Initialize(ISkillInitializer& skillInitializer, IInventory& inventory,
                             ITransientInventory& transientInventory, IHapticsService& hapticsService) {
    _coinsAdded = {};
    _skillInitializer = &skillInitializer;
    _inventory = &inventory;
    _transientInventory = &transientInventory;
    _hapticsService = &hapticsService;

    _transientItemSlot = nullptr;
    _userInventory.reset();
    const std::string& owner = UserNames::OwnerId();
    if (!transientInventory.TryGetInventory(owner, _userInventory) || !_userInventory) {
        engine::Log::Error("Inventory for user " + engine::DeviceId::ShortForm(owner) + " Not found!");
    } else if (_parts.gameCoinItem == nullptr) {
        engine::Log::Error("Error. The pit stop has no coin item.");
    } else {
        // The slot is a raw pointer obtained from the inventory, which is why the shared pointer
        // to that inventory is kept as a member alongside it.
        _transientItemSlot = &_userInventory->GetSlot(_parts.gameCoinItem->Id());
        _coinsAdded = _transientItemSlot->OnAddAmount.Subscribe([this](int64_t) { UpdateRerollButton(); });
    }
    FillSlots();
    DealCards();
    UpdateRerollButton();
}

// Slot i takes current skill i, and slots past the end of the list are left cleared. The old
// subscriptions go first, so filling again does not make one press count twice.
void PitStopView::FillSlots() {
    _slotSelected.clear();
    const std::vector<SkillInfo>& current = _skillInitializer->CurrentSkills();
    for (size_t i = 0; i < _parts.skillSlotViews.size(); ++i) {
        SkillSlotView* slot = _parts.skillSlotViews[i].Get();
        if (slot == nullptr) {
            continue;
        }
        _slotSelected.push_back(
            slot->OnSlotSelected.Subscribe([this](SkillSlotView& s) { SlotSelected(s); }));
        slot->Clear();
        if (i < current.size()) {
            if (SkillItemView* item = CreateItem(current[i])) {
                slot->Place(*item);
            }
        }
    }
}

// Returns null, after logging the cause, when the settings, the template or its component is
// missing; callers then leave the slot without an item. The item starts out under the shop's own
// transform, and the caller places it in a slot.
SkillItemView* PitStopView::CreateItem(const SkillInfo& info) {
    const SkillSettings* settings = _skillInitializer->GetSkillSettings(info.Id);
    if (settings == nullptr) {
        engine::Log::Error("Error. SkillSettings is Null for id " + info.Id + ".");
        return nullptr;
    }
    if (_parts.skillItemViewPrefab == nullptr) {
        engine::Log::Error("Error. The pit stop has no skill item template.");
        return nullptr;
    }
    auto* item = _parts.skillItemViewPrefab->InstantiateWithoutInjection(&GetTransform())
                     .GetComponent<SkillItemView>();
    if (item == nullptr) {
        engine::Log::Error("Error. The pit stop's skill item template has no SkillItemView.");
        return nullptr;
    }
    // Items already destroyed took their events with them.
    std::erase_if(_itemDrags, [](const engine::Subscription& s) { return !s.Active(); });
    _itemDrags.push_back(
        item->OnItemBeginDrag.Subscribe([this](SkillItemView& i) { SkillItemBeginDrag(i); }));
    _itemDrags.push_back(item->OnItemEndDrag.Subscribe([this](SkillItemView& i) { SkillItemEndDrag(i); }));
    item->Initialize(&GetTransform(), *settings, info.Level);
    return item;
}

SkillCardView* PitStopView::WireCard(size_t index) {
    SkillCardView* card = _parts.skillCardViews[index].Get();
    if (card != nullptr) {
        _cardPurchased.push_back(
            card->OnSkillCardPurchased.Subscribe([this](SkillCardView& c) { SkillCardPurchased(c); }));
    }
    return card;
}

// The same card views serve every deal, so the purchase subscriptions are cleared first; otherwise
// a purchase after one reroll would be handled twice. Prices run parallel to the skills, and the
// null settings check also keeps cards beyond the skill list from reading a price.
void PitStopView::DealCards() {
    _cardPurchased.clear();
    const std::vector<SkillInfo> skillInfos =
        _skillInitializer->SelectSkillsForCards(static_cast<int32_t>(_parts.skillCardViews.size()));
    const std::vector<int32_t> prices = CalculatePrices(skillInfos);
    for (size_t i = 0; i < _parts.skillCardViews.size(); ++i) {
        SkillCardView* card = WireCard(i);
        if (card == nullptr) {
            continue;
        }
        const SkillSettings* settings =
            i < skillInfos.size() ? _skillInitializer->GetSkillSettings(skillInfos[i].Id) : nullptr;
        if (settings == nullptr) {
            // Fewer skills on offer than cards: the card stays away.
            card->Hide();
            continue;
        }
        card->Initialize(*settings, skillInfos[i].Level, prices[i], _transientItemSlot);
    }
}

std::vector<int32_t> PitStopView::CalculatePrices(const std::vector<SkillInfo>& skillInfos) {
    // A missing coin slot counts as 0 coins, which still yields a valid price list with one free
    // card.
    const int64_t coins = _transientItemSlot != nullptr ? _transientItemSlot->CurrentAmount() : 0;
    return CalculatePrices(coins, skillInfos, Random());
}

// Example: 1000 coins and levels 1 and 2 give weights 1 and 4 out of 5. The share of 660 splits
// into 132 and 528, cut to 130 and 520. The order of the steps matters: the minimum is applied
// before the free card is drawn, so a price of 0 survives.
std::vector<int32_t> PitStopView::CalculatePrices(int64_t coins, const std::vector<SkillInfo>& skillInfos,
                                                  engine::IRandom& random) {
    const int32_t count = static_cast<int32_t>(skillInfos.size());
    std::vector<int32_t> prices(skillInfos.size(), 0);
    // With no skills there is no total weight to divide by and no card to draw, so the empty list
    // goes back at once.
    if (count == 0) {
        return prices;
    }
    // A run's coins may exceed what the prices are reckoned in; more than that buys nothing more.
    const int32_t budget = static_cast<int32_t>(
        std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    std::vector<float> weights(skillInfos.size());
    float totalWeight = 0.0f;
    for (size_t i = 0; i < skillInfos.size(); ++i) {
        const float level = static_cast<float>(skillInfos[i].Level);
        weights[i] = level * level;
        totalWeight += weights[i];
    }
    for (size_t i = 0; i < skillInfos.size(); ++i) {
        const float raw = static_cast<float>(budget) * CoinShare * (weights[i] / totalWeight);
        const int32_t price = CustomExtensions::ConvertToPrettyIntTens(raw);
        prices[i] = price <= MinCardPrice ? MinCardPrice : price;
    }
    // A card made free here also passes the affordability test below for any budget of 0 or more,
    // so that fallback does not give away a second one.
    if (random.Value() <= FreeCardChance) {
        prices[static_cast<size_t>(random.Range(0, count))] = 0;
    }
    const bool anyAffordable =
        std::any_of(prices.begin(), prices.end(), [budget](int32_t price) { return price <= budget; });
    // With 50 coins and levels 1 and 2, both prices rise to the minimum of 100 and neither can be
    // bought. The first of the cheapest becomes 0, so a player short of coins still has one card
    // to take.
    if (!anyAffordable) {
        *std::min_element(prices.begin(), prices.end()) = 0;
    }
    return prices;
}

// The first empty slot takes the skill at once, even when another slot already holds the same
// skill. Only a full loadout leads to the block state, where the player chooses the slot.
void PitStopView::SkillCardPurchased(SkillCardView& card) {
    const SkillInfo info(card.SkillId(), card.SkillLevel());
    SkillSlotView* empty = nullptr;
    for (const engine::Ref<SkillSlotView>& slot : _parts.skillSlotViews) {
        if (slot && !slot->HasSkillItem()) {
            empty = slot.Get();
            break;
        }
    }
    if (empty != nullptr) {
        EnableBlockState(false);
        CompleteAdd(*empty, info);
    } else {
        EnableBlockState(true, info);
    }
    // Remembered for Cancel, which needs the card to refund its price. The event comes last, so a
    // listener asking IsWaitingForSlot sees the settled state.
    _purchasedSkillCard = &card;
    OnSkillSelected.Invoke();
}

// Merging is tried first because it keeps the item in place. If it fails, whatever the slot holds
// is cleared and replaced by the new skill.
void PitStopView::CompleteAdd(SkillSlotView& slot, const SkillInfo& info) {
    if (slot.TryMergeItem(info.Id, info.Level)) {
        return;
    }
    if (slot.HasSkillItem()) {
        slot.Clear();
    }
    if (SkillItemView* item = CreateItem(info)) {
        slot.Place(*item);
    }
}

// Keeps the flag, the waiting skill, the overlay and the slot highlights in step, so changes of
// the block state should go through here. Called without a skill it also forgets the one that was
// waiting.
void PitStopView::EnableBlockState(bool enable, const std::optional<SkillInfo>& info) {
    _blockState = enable;
    _blockSkillInfo = info;
    cardview::Show(_parts.blocker.Get(), enable);
    if (enable && info.has_value()) {
        const SkillSettings* settings =
            _skillInitializer != nullptr ? _skillInitializer->GetSkillSettings(info->Id) : nullptr;
        if (SkillCardView* shown = _parts.blockerSkillCardView.Get();
            shown != nullptr && settings != nullptr) {
            // The card on the overlay is only a picture of the purchase: without a coin slot its
            // Purchase returns early and it does not follow the coins.
            shown->Initialize(*settings, info->Level, -1, nullptr);
        }
        ShowSlotStates(true, *info, nullptr);
        return;
    }
    ShowSlotStates(false, SkillInfo(), nullptr);
}

void PitStopView::ShowSlotStates(bool active, const SkillInfo& info, const SkillSlotView* except) {
    for (const engine::Ref<SkillSlotView>& slot : _parts.skillSlotViews) {
        if (slot && slot.Get() != except) {
            slot->UpdateState(active, info.Id, info.Level);
        }
    }
}

// Outside the block state a press places nothing and merely resets the highlights. While a skill
// waits, the chosen slot merges it or gives up its old item for it.
void PitStopView::SlotSelected(SkillSlotView& slot) {
    if (_blockState && _blockSkillInfo.has_value()) {
        const SkillInfo info = *_blockSkillInfo;
        CompleteAdd(slot, info);
    }
    EnableBlockState(false);
}

void PitStopView::Cancel() {
    // Only a card still waiting for a slot can be taken back, and only once.
    SkillCardView* card = _purchasedSkillCard.Get();
    if (!_blockState || card == nullptr || _transientItemSlot == nullptr) {
        return;
    }
    _transientItemSlot->AddAmount(card->SkillPrice());
    card->Show();
    EnableBlockState(false);
    _purchasedSkillCard = nullptr;
}

void PitStopView::Reroll() {
    // The haptic comes before the coin check, so a press that is refused for lack of coins is
    // still felt.
    if (_hapticsService != nullptr) {
        _hapticsService->Haptic(HapticTypes::MediumImpact);
    }
    if (_transientItemSlot == nullptr || _transientItemSlot->CurrentAmount() < rerollPrice) {
        return;
    }
    // Paid before the deal, so the new prices are reckoned from what is left: 1000 coins become
    // 900, and the cards share 594 rather than 660.
    _transientItemSlot->AddAmount(-rerollPrice);
    DealCards();
    UpdateRerollButton();
}

// Run after the coin slot reports an added amount and after each paid reroll. Exactly 100 coins
// are enough, 99 are not; without a coin slot the whole button is hidden.
void PitStopView::UpdateRerollButton() {
    cardview::SetText(_parts.rerollPriceLabel.Get(), std::to_string(rerollPrice));
    engine::ui::Button* button = _parts.rerollButton.Get();
    if (_transientItemSlot == nullptr) {
        cardview::Show(button != nullptr ? &button->GetGameObject() : nullptr, false);
        return;
    }
    cardview::Show(button != nullptr ? &button->GetGameObject() : nullptr, true);
    const bool affordable = _transientItemSlot->CurrentAmount() >= rerollPrice;
    cardview::Show(_parts.rerollActive.Get(), affordable);
    cardview::Show(_parts.rerollDisable.Get(), !affordable);
    if (button != nullptr) {
        button->SetInteractable(affordable);
    }
}

void PitStopView::SkillItemBeginDrag(SkillItemView& item) {
    // The slot the item came from is left out, so the drag does not mark it as a target for its
    // own item.
    ShowSlotStates(true, SkillInfo(item.SkillId(), item.SkillLevel()), item.GetSkillSlotView());
}

void PitStopView::SkillItemEndDrag(SkillItemView&) {
    ShowSlotStates(false, SkillInfo(), nullptr);
}

// Empty slots are skipped, not passed as gaps: a skill, an empty slot and another skill give a
// list of two. With no items at all an empty list is still applied.
void PitStopView::ApplySelectedSkills() {
    std::vector<SkillInfo> skills;
    for (const engine::Ref<SkillSlotView>& slot : _parts.skillSlotViews) {
        if (const SkillItemView* item = slot ? slot->CurrentItem() : nullptr) {
            skills.emplace_back(item->SkillId(), item->SkillLevel());
        }
    }
    if (_skillInitializer == nullptr) {
        engine::Log::Error("Error. The pit stop was not initialised; no skills are applied.");
        return;
    }
    _skillInitializer->ApplySelectedSkills(skills);
}

// Replaces a deal with given skills at the minimum price, without the free card draw. The two
// lists are matched by index, and a card with no entry or null settings keeps its present content
// but is still wired for purchase.
void PitStopView::OverrideCards(const std::vector<SkillInfo>& skillInfos,
                                const std::vector<const SkillSettings*>& skillSettingsArray) {
    _cardPurchased.clear();
    for (size_t i = 0; i < _parts.skillCardViews.size(); ++i) {
        SkillCardView* card = WireCard(i);
        if (card == nullptr) {
            continue;
        }
        if (i < skillInfos.size() && i < skillSettingsArray.size() && skillSettingsArray[i] != nullptr) {
            card->Initialize(*skillSettingsArray[i], skillInfos[i].Level, MinCardPrice, _transientItemSlot);
        }
    }
}

SkillCardView* PitStopView::GetSkillCardView(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _parts.skillCardViews.size()) {
        return nullptr;
    }
    return _parts.skillCardViews[static_cast<size_t>(index)].Get();
}

void PitStopView::OnDestroy() {
    // These handlers capture a raw this, and the buttons, slots, cards and coin slot may outlive
    // the shop, so every subscription is released here.
    _rerollClick = {};
    _cancelClick = {};
    _coinsAdded = {};
    _slotSelected.clear();
    _cardPurchased.clear();
    _itemDrags.clear();
}

}  // namespace fendrel
