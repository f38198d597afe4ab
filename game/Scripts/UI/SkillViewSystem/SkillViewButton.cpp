/*
 * Draws one skill's tile and opens its pop-up when tapped. SetParts wires the button; Initialize
 * then binds the tile to a skill record, its settings and its two inventory slots, subscribes to
 * their changes and draws once. After that, unlocks, upgrades and changes of the card or coin
 * amount redraw it. The drawing methods use the settings and the record without null checks, so
 * they are subscribed and called only once Initialize has found both.
 */
#include "game/Scripts/UI/SkillViewSystem/SkillViewButton.h"

#include "game/Scripts/Data/SkillsData/SkillData.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/SkillViewSystem/SkillCardButtons.h"
#include "game/Scripts/UI/SkillViewSystem/SkillRarityColors.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

namespace {
// SkillId returns a reference, so the fallback needs static storage; a local string would leave
// the reference dangling.
const std::string kNoId;

// Passes null through, so a label missing from the scene data needs no check at the call.
engine::GameObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->GetGameObject() : nullptr;
}
}  // namespace

void SkillViewButton::SetParts(Parts parts) {
    _parts = std::move(parts);
    // Cleared even when the new parts have no button, or the previous button would still trigger
    // this tile.
    _click = {};
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { OnClick(); });
    }
}

const std::string& SkillViewButton::SkillId() const {
    return _skillData != nullptr ? _skillData->Id : kNoId;
}

bool SkillViewButton::IsUnlocked() const {
    return _skillData != nullptr && _skillData->IsUnlocked;
}

void SkillViewButton::Initialize(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                                 SkillData* skillData, IInventory& mainInventory,
                                 IHapticsService* hapticsService) {
    // The slot subscriptions below are assigned only when a slot exists, and the method may return
    // before them. Without this, a tile given another skill could go on redrawing for the old
    // one's slots.
    Unsubscribe();
    _uiManager = &uiManager;
    _skillInitializer = &skillInitializer;
    _skillData = skillData;
    _mainInventory = &mainInventory;
    _hapticsService = hapticsService;
    _skillSettings = skillData != nullptr ? skillInitializer.GetSkillSettings(skillData->Id) : nullptr;
    if (_skillSettings == nullptr) {
        return;
    }
    const SkillCardUpgrade& upgrade = _skillSettings->Upgrade();
    // An upgrade without a card or coin item leaves that slot null, and the upgrade button is
    // handed the null.
    _cardInventorySlot = upgrade.CardItem() ? mainInventory.GetInventorySlot(*upgrade.CardItem()) : nullptr;
    _coinInventorySlot = upgrade.CoinItem() ? mainInventory.GetInventorySlot(*upgrade.CoinItem()) : nullptr;
    // UpdateState returns early for a completely locked skill, before its own UpdateVisual, so the
    // call here is what gives such a tile its icon, title and colours.
    auto redraw = [this] {
        UpdateVisual();
        UpdateState();
    };
    _unlocked = skillInitializer.OnUnlock().Subscribe(redraw);
    // The level sets the rarity colours as well as the label; for an unlocked skill UpdateState
    // ends by repainting both.
    _upgraded = skillInitializer.OnUpgrade().Subscribe([this] { UpdateState(); });
    if (_cardInventorySlot != nullptr) {
        _cardsChanged = _cardInventorySlot->AmountChanged.Subscribe([redraw](int64_t) { redraw(); });
    }
    if (_coinInventorySlot != nullptr) {
        _coinsChanged = _coinInventorySlot->AmountChanged.Subscribe([redraw](int64_t) { redraw(); });
    }
    redraw();
}

void SkillViewButton::UpdateVisual() {
    cardview::SetIcon(_parts.icon.Get(), _skillSettings->Icon());
    cardview::SetText(_parts.title.Get(), _skillSettings->Title());
    const RarityInfo* info = SkillRarityInfo(*_skillSettings, _skillData->Level);
    PaintGradient(_parts.backgroundGradient.Get(), info);
    PaintGradient(_parts.patternGradient.Get(), info);
}

void SkillViewButton::UpdateState() {
    const SkillData& data = *_skillData;
    const CardUnlock& unlock = _skillSettings->Unlock();
    if (unlock.IsCompletelyLocked()) {
        cardview::Show(_parts.progressState.Get(), false);
        cardview::Show(_parts.unlockingState.Get(), false);
        cardview::Show(_parts.lockState.Get(), true);
        // The lock panel serves two cases: completely locked, with the price hidden, and locked
        // with a price, where the last branch below shows the label again.
        cardview::Show(ObjectOf(_parts.lockPriceLabel.Get()), false);
        if (engine::ui::Button* button = _parts.button.Get()) {
            button->SetInteractable(false);
        }
        cardview::SetText(_parts.lockLabel.Get(), "Available soon");
        return;
    }
    // The unlocked flag wins over the unlocking one, so exactly one of the three panels is on.
    // With both flags set, the progress panel shows and the unlocking panel stays hidden.
    const bool unlocking = !data.IsUnlocked && data.IsUnlocking;
    cardview::Show(_parts.progressState.Get(), data.IsUnlocked);
    cardview::Show(_parts.unlockingState.Get(), unlocking);
    cardview::Show(_parts.lockState.Get(), !data.IsUnlocked && !unlocking);
    if (data.IsUnlocked) {
        cardview::SetText(_parts.levelLabel.Get(), std::to_string(data.Level));
        // The button is given the level being bought, not the current one: a skill at level 3
        // passes 4.
        if (SkillUpgradeButton* upgradeButton = _parts.skillUpgradeButton.Get()) {
            upgradeButton->UpdateButton(_skillSettings->Upgrade(), _cardInventorySlot, _coinInventorySlot,
                                        data.Level + 1);
        }
    } else if (unlocking) {
        DrawUnlockingRow(unlock, data.UnlockCards, _parts.unlockingLabel.Get(),
                         _parts.unlockingPriceLabel.Get(), _parts.unlockingResourceIcon.Get(),
                         _parts.unlockingCardIcon.Get(), _parts.unlockingSlider.Get());
    } else {
        cardview::Show(ObjectOf(_parts.lockPriceLabel.Get()), true);
        DrawLockedRow(unlock, _parts.lockLabel.Get(), _parts.lockPriceLabel.Get(),
                      _parts.lockResourceIcon.Get());
    }
    UpdateVisual();
}

void SkillViewButton::OnClick() {
    // A completely locked skill's button is off; a direct call is refused the same way.
    if (_skillSettings == nullptr || _skillSettings->Unlock().IsCompletelyLocked()) {
        return;
    }
    if (_hapticsService != nullptr) {
        _hapticsService->Haptic(HapticTypes::MediumImpact);
    }
    // The pop-up is opened by its asset reference, with no skill in the call, so the selection has
    // to be set before it is shown.
    _skillInitializer->SetSelectedSkill(_skillSettings->Id());
    _uiManager->ShowPopUpWithReference(_parts.skillOverviewPopUpReference, nullptr);
}

// Leaves the click subscription alone: it belongs to SetParts, and Initialize calls this on a
// button that is already wired.
void SkillViewButton::Unsubscribe() {
    _unlocked = {};
    _upgraded = {};
    _cardsChanged = {};
    _coinsChanged = {};
}

void SkillViewButton::OnDestroy() {
    _click = {};
    Unsubscribe();
}

}  // namespace fendrel
