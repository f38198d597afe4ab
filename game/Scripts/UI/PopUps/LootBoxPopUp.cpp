/*
 * Leads a loot box from upgrade taps to opening. Tap starts an animation on the box view, and the
 * view's completion events then change the box in the loot manager, so the data follows the
 * animation. After an upgrade the colours are read again from the manager; after the opening a
 * delayed routine returns the pop-up. Construct must come before Awake, which already uses the
 * services.
 */
#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"

#include "engine/async/Routine.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/LootSystem/RaritySettings.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

void LootBoxPopUp::Construct(IUIManager& uiManager, IUIObjectRender& uiObjectRender,
                             ILootManager& lootManager, ISfxPlayer& sfxPlayer) {
    _uiManager = &uiManager;
    _uiObjectRender = &uiObjectRender;
    _lootManager = &lootManager;
    _sfxPlayer = &sfxPlayer;
}

void LootBoxPopUp::Awake() {
    UIPopUp::Awake();
    _rarity = 0;
    engine::ui::Button* button = _parts.upgradeButton.Get();
    if (button != nullptr) {
        _click = button->OnClick().Subscribe([this] { Tap(); });
    }
    if (LootBoxView* view = _parts.lootBoxView.Get()) {
        _upgradeComplete = view->OnUpgradeComplete.Subscribe([this] { UpgradeComplete(); });
        _openComplete = view->OnOpenComplete.Subscribe([this] { OpenComplete(); });
        if (button != nullptr) {
            // Covers a view that is ready already; otherwise the button waits for OnRenderReady.
            // Both are set up before Initialize, so an event raised during that call is not
            // missed.
            button->SetInteractable(view->IsRenderReady());
            _renderReady = view->OnRenderReady.Subscribe([this] {
                // A ready signal that arrives once the opening has begun must not switch the
                // button back on.
                if (engine::ui::Button* target = _parts.upgradeButton.Get(); target != nullptr && !_opening) {
                    target->SetInteractable(true);
                }
            });
        }
        view->Initialize(*_uiObjectRender, *_sfxPlayer);
    }
    RefreshView();
}

void LootBoxPopUp::OnDestroy() {
    _click.Unsubscribe();
    _upgradeComplete.Unsubscribe();
    _openComplete.Unsubscribe();
    _renderReady.Unsubscribe();
}

void LootBoxPopUp::RefreshView() {
    const LootEntry* box = _lootManager->CurrentLootBox();
    const RaritySettings* settings = _lootManager->RaritySettings();
    // With no box or no rarity settings the label and colours stay as they are.
    if (box == nullptr || settings == nullptr) {
        return;
    }
    const RarityInfo& info = settings->GetRarityInfo(box->Rarity);
    if (engine::ui::Text* label = _parts.rarityLabel.Get()) {
        label->SetText(RarityName(box->Rarity));
        label->SetColor(info.Color);
    }
    if (engine::ui::Image* background = _parts.background.Get()) {
        background->SetColor(info.Color);
    }
    // Both ends of the gradient are read by index, so fewer than two colours leave the effects
    // untouched.
    if (info.Gradient.size() >= 2) {
        for (const auto& gradient : {_parts.backgroundGradient, _parts.patternGradient}) {
            if (engine::ui::GradientEffect* effect = gradient.Get()) {
                effect->SetColors(info.Gradient[0], info.Gradient[1]);
            }
        }
    }
}

void LootBoxPopUp::Tap() {
    LootBoxView* view = _parts.lootBoxView.Get();
    if (_opening || view == nullptr) {
        return;
    }
    // _rarity counts taps, not the box's actual rarity. With three pips, taps one to three upgrade
    // and the fourth opens the box.
    if (_rarity < static_cast<int>(_parts.rarityProgress.size())) {
        ++_rarity;
        for (int i = 0; i < _rarity; ++i) {
            if (LootRarityProgressView* pip = _parts.rarityProgress[static_cast<size_t>(i)].Get()) {
                pip->Activate();
            }
        }
        view->Upgrade();
        return;
    }
    // Set before the view opens, so a further Tap, even one called directly rather than by the
    // button, does nothing.
    _opening = true;
    if (engine::ui::Button* button = _parts.upgradeButton.Get()) {
        button->SetInteractable(false);
    }
    view->Open();
}

void LootBoxPopUp::UpgradeComplete() {
    // The manager may change the box's rarity here, so RefreshView has to come after it.
    _lootManager->UpgradeCurrentLootBox(0.0f);
    RefreshView();
}

void LootBoxPopUp::OpenComplete() {
    // The delay counts from the end of the opening animation, not from the tap that started it.
    StartRoutine(ReturnAfterDelay());
    _lootManager->OpenCurrentLootBox();
}

engine::Routine LootBoxPopUp::ReturnAfterDelay() {
    // Runs on this pop-up: it ends with it, so a scene gone in the meantime is never touched.
    co_await engine::WaitForSecondsRealtime{ReturnDelay};
    _uiManager->ReturnPopUp(this, false);
}

}  // namespace fendrel
