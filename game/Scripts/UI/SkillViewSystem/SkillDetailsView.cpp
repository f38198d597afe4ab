/*
 * Shows the skill selected in the skill initializer and lets the player unlock or upgrade it.
 * Initialize finds its settings and saved record, binds the inventory slots and subscribes to
 * service and slot changes, which then redraw the panel through the three Update methods. Those
 * methods dereference both the settings and the record, so the listeners are added only after both
 * are found. Button clicks are wired in SetParts and last until OnDestroy, while the service and
 * slot listeners are renewed by each Initialize.
 */
#include "game/Scripts/UI/SkillViewSystem/SkillDetailsView.h"

#include "engine/core/Log.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/SkillViewSystem/SkillCardButtons.h"
#include "game/Scripts/UI/SkillViewSystem/SkillRarityColors.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

namespace {

// Lets a missing part pass through as null instead of being dereferenced for its game object.
engine::GameObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->GetGameObject() : nullptr;
}

}  // namespace

void SkillDetailsView::SetParts(Parts parts) {
    _parts = std::move(parts);
    // Both are emptied first, so a replaced button loses its handler even if the new parts have no
    // such button.
    _unlockClick = {};
    _upgradeClick = {};
    if (SkillUnlockButton* unlock = _parts.skillUnlockButton.Get()) {
        _unlockClick = unlock->OnUnlock.Subscribe([this] { TryUnlock(); });
    }
    if (SkillUpgradeButton* upgrade = _parts.skillUpgradeButton.Get()) {
        _upgradeClick = upgrade->OnUpgrade.Subscribe([this] { TryUpgrade(); });
    }
}

void SkillDetailsView::Initialize(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                                  ISaveLoadService& saveLoadService, IInventory& mainInventory) {
    // Done before anything can fail, so listeners for the previous skill do not survive an early
    // return below.
    UnsubscribeServices();
    _uiManager = &uiManager;
    _skillInitializer = &skillInitializer;
    _mainInventory = &mainInventory;
    _skillDatas = &saveLoadService.PersistentData().SkillDatas;
    const std::string& selected = skillInitializer.SelectedSkillId();
    _skillSettings = skillInitializer.GetSkillSettings(selected);
    // Stays null if either lookup fails; TryUnlock and TryUpgrade check it, so a click then pays
    // nothing.
    _skillData = nullptr;
    if (_skillSettings == nullptr) {
        engine::Log::Error("Error. SkillSettings is Null for id " + selected + ".");
        return;
    }
    _slots.Bind(mainInventory, _skillSettings->Upgrade(), _skillSettings->Unlock());
    for (SkillData& data : _skillDatas->SkillDataList) {
        if (data.Id == _skillSettings->Id()) {
            // Points into the saved list and is not a copy, so an unlock is written straight to
            // the record. It holds only while the list keeps its elements in place.
            _skillData = &data;
            break;
        }
    }
    if (_skillData == nullptr) {
        engine::Log::Error("Error. No saved record for skill " + _skillSettings->Id() + ".");
        return;
    }
    _unlocked = skillInitializer.OnUnlock().Subscribe([this] { UpdateUnlock(); });
    // The level feeds the button and label as well as the description and rarity colours, so an
    // upgrade redraws both groups.
    _upgraded = skillInitializer.OnUpgrade().Subscribe([this] {
        UpdateProgress();
        UpdateVisual();
    });
    _slots.Listen([this] { UpdateUnlock(); }, [this] { UpdateProgress(); });
    // The listeners report only later changes, so the first state is drawn here.
    UpdateVisual();
    UpdateProgress();
    UpdateUnlock();
}

void SkillDetailsView::ShowCounters() {
    // Without a record the skill counts as locked.
    ShowInventoryCounters(_parts.gemInventoryDisplay.Get(), _parts.coinInventoryDisplay.Get(),
                          _parts.cardInventoryDisplay.Get(), _skillData != nullptr && _skillData->IsUnlocked);
}

void SkillDetailsView::UpdateVisual() {
    ShowCounters();
    const SkillSettings& settings = *_skillSettings;
    cardview::SetText(_parts.titleLabel.Get(), settings.Title());
    cardview::SetText(_parts.descriptionLabel.Get(), " <color=orange>" + settings.Title() +
                                                         "</color>: " + settings.Description() + " " +
                                                         settings.UpgradeDescription(_skillData->Level));
    cardview::SetIcon(_parts.icon.Get(), settings.Icon());
    // Rarity is looked up with the current level, so the gradients may change after an upgrade.
    const RarityInfo* info = SkillRarityInfo(settings, _skillData->Level);
    PaintGradient(_parts.backgroundGradient.Get(), info);
    PaintGradient(_parts.patternGradient.Get(), info);
}

void SkillDetailsView::UpdateProgress() {
    cardview::SetText(_parts.levelLabel.Get(), std::to_string(_skillData->Level));
    if (SkillUpgradeButton* upgrade = _parts.skillUpgradeButton.Get()) {
        // The button is given the level to be bought: at level 3 the label reads 3 and the button
        // gets 4.
        upgrade->UpdateButton(_skillSettings->Upgrade(), _slots.cards, _slots.coins, _skillData->Level + 1);
    }
}

void SkillDetailsView::UpdateUnlock() {
    ShowCounters();
    const bool unlocked = _skillData->IsUnlocked;
    // The upgrade button and the unlock pair are never shown together: an unlocked skill has the
    // first, a locked one the button and its progress.
    cardview::Show(ObjectOf(_parts.skillUpgradeButton.Get()), unlocked);
    cardview::Show(ObjectOf(_parts.skillUnlockButton.Get()), !unlocked);
    cardview::Show(ObjectOf(_parts.skillUnlockProgress.Get()), !unlocked);
    if (SkillUnlockButton* unlock = _parts.skillUnlockButton.Get()) {
        unlock->UpdateButton(_skillSettings->Unlock(), _slots.gems);
    }
    if (SkillUnlockProgress* progress = _parts.skillUnlockProgress.Get()) {
        progress->UpdateProgress(_skillSettings->Unlock(), *_skillData);
    }
}

void SkillDetailsView::TryUnlock() {
    // The record is checked first, so with none the settings are not touched and no payment is
    // tried.
    if (_skillData == nullptr || !TryPayUnlock(_skillSettings->Unlock(), _slots.gems)) {
        return;
    }
    // Set after the payment succeeds and before the initializer is told, so whatever reacts to
    // that call finds the skill unlocked.
    _skillData->IsUnlocked = true;
    _skillInitializer->UpdateUnlocking();
    UpdateUnlock();
    UpdateProgress();
}

void SkillDetailsView::TryUpgrade() {
    if (_skillData != nullptr &&
        TryPayUpgrade(_skillSettings->Upgrade(), _skillData->Level, _slots.cards, _slots.coins)) {
        // Neither the level nor the panel is changed here; the redraw comes through the OnUpgrade
        // subscription made in Initialize.
        _skillInitializer->AddUpgrade(_skillSettings->Id(), 1);
    }
}

void SkillDetailsView::UnsubscribeServices() {
    _unlocked = {};
    _upgraded = {};
    _slots.Drop();
}

// The button subscriptions stay, so the panel can be initialised again without another SetParts.
void SkillDetailsView::Deinitialize() {
    UnsubscribeServices();
}

void SkillDetailsView::OnDestroy() {
    _slots.Drop();
    _unlockClick = {};
    _upgradeClick = {};
    // Still null if Initialize was never called; otherwise the selection held by the initializer
    // is reset along with the panel.
    if (_skillInitializer != nullptr) {
        _skillInitializer->SetSelectedSkill("");
    }
}

}  // namespace fendrel
