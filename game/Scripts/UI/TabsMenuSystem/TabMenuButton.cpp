/*
 * Connects a tab button to the screen it opens. The screen is either set in the scene and followed
 * from Start, or loaded through an asset reference on a tap and followed from OnScreenShowed. In
 * both cases the screen's showing and hiding events drive the selected look, so it also changes
 * when something other than a tap switches screens. Initialize supplies the services, and the lock
 * is checked again on each tap.
 */
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"

#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"
#include "game/Scripts/UI/TabsMenuSystem/TabButtonAnimator.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"

namespace fendrel {

void TabMenuButton::Initialize(IMessageNotificator& messageNotificator, ISaveLoadService& saveLoadService,
                               IHapticsService& hapticsService, ISfxPlayer& sfxPlayer) {
    _messageNotificator = &messageNotificator;
    _saveLoadService = &saveLoadService;
    _hapticsService = &hapticsService;
    _sfxPlayer = &sfxPlayer;
    // Set once: the scene is loaded again after every level, and nothing unlocks in the menu.
    if (_parts.lockSettings != nullptr) {
        if (engine::GameObject* locked = _parts.locked.Get()) {
            locked->SetActive(IsLocked());
        }
    }
}

// Without lock settings, or before Initialize has supplied the save service, the tab counts as
// unlocked.
bool TabMenuButton::IsLocked() const {
    return _parts.lockSettings != nullptr && _saveLoadService != nullptr &&
           _parts.lockSettings->IsLocked(_saveLoadService->PersistentData().ProgressData);
}

void TabMenuButton::EnableAction(bool value) {
    if (engine::GameObject* indicator = _parts.actionIndicator.Get()) {
        indicator->SetActive(value);
    }
}

void TabMenuButton::ChangeToSelectedState() {
    if (TabButtonAnimator* animator = _parts.tabButtonAnimator.Get()) {
        animator->PlaySelectAnimation();
    }
}

void TabMenuButton::ChangeToUnselectedState() {
    if (TabButtonAnimator* animator = _parts.tabButtonAnimator.Get()) {
        animator->PlayUnselectAnimation();
    }
}

void TabMenuButton::Start() {
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { Clicked(); });
    }
    if (UIScreen* screen = _parts.uiScreen.Get()) {
        // Events raised before Start were missed, so the look is first matched to the screen's
        // present state.
        if (screen->IsOpened()) {
            ChangeToSelectedState();
        } else {
            ChangeToUnselectedState();
        }
        _uiScreenShowing = screen->OnShowing.Subscribe([this] { ChangeToSelectedState(); });
        _uiScreenHiding = screen->OnHiding.Subscribe([this] { OnHidingScreen(); });
    }
}

void TabMenuButton::OnDestroy() {
    // The callbacks capture this, so they must be gone before the tab is.
    _click.Unsubscribe();
    _uiScreenShowing.Unsubscribe();
    _uiScreenHiding.Unsubscribe();
    _screenShowing.Unsubscribe();
    _screenHiding.Unsubscribe();
}

void TabMenuButton::Clicked() {
    if (IsLocked()) {
        if (_messageNotificator != nullptr) {
            // IsLocked is true only with lock settings present, so they need no null check here.
            _messageNotificator->ShowNotification(_parts.lockSettings->Description(), kLockToastSeconds);
        }
        return;
    }
    if (_hapticsService != nullptr) {
        _hapticsService->Haptic(HapticTypes::MediumImpact);
    }
    UIManager* uiManager = _parts.uiManager.Get();
    if (uiManager == nullptr) {
        return;
    }
    // A screen set in the scene takes precedence; the asset reference is used only without one.
    if (UIScreen* screen = _parts.uiScreen.Get()) {
        uiManager->ShowScreen(screen);
    } else if (_parts.assetReference.RuntimeKeyIsValid()) {
        // The load may end after this tab is gone: the scene can reload while it runs.
        engine::Ref<TabMenuButton> self(this);
        uiManager->ShowScreenWithReference(_parts.assetReference, [self](UIScreen* shown) {
            if (self) {
                self->OnScreenShowed(shown);
            }
        });
    }
}

void TabMenuButton::OnScreenShowed(UIScreen* screen) {
    // Each tap on a loaded tab ends here again, so the subscriptions from the previous showing are
    // replaced, not added to.
    _screenShowing.Unsubscribe();
    _screenHiding.Unsubscribe();
    // Selected directly, because the showing event is subscribed to only below and one raised
    // during the load would have been missed. This happens even when the screen is null.
    ChangeToSelectedState();
    _screen = screen;
    if (screen != nullptr) {
        _screenShowing = screen->OnShowing.Subscribe([this] { OnLoadedScreenShowing(); });
        _screenHiding = screen->OnHiding.Subscribe([this] { OnHidingScreen(); });
    }
}

// The screen this tab loaded is shown again without a tap, as when a screen over it returns to it:
// the tab is selected again and hears its next hide.
void TabMenuButton::OnLoadedScreenShowing() {
    ChangeToSelectedState();
    // OnHidingScreen dropped the hide subscription, so it is renewed here. The Active check keeps
    // the existing one when the event comes right after a load.
    if (UIScreen* screen = _screen.Get(); screen != nullptr && !_screenHiding.Active()) {
        _screenHiding = screen->OnHiding.Subscribe([this] { OnHidingScreen(); });
    }
}

void TabMenuButton::OnHidingScreen() {
    // A loaded screen's hide is heard once per showing, while _screenShowing stays on to renew it.
    // A tab with a scene screen uses _uiScreenHiding, which stays subscribed until OnDestroy.
    if (_parts.assetReference.RuntimeKeyIsValid()) {
        _screenHiding.Unsubscribe();
    }
    ChangeToUnselectedState();
}

}  // namespace fendrel
