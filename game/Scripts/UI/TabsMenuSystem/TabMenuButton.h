#pragma once
// One tab of the main menu's bar. A tap opens the tab's screen: the one placed in the scene, or
// the one it loads by asset reference. The tab is selected while its screen is open: it follows
// the scene screen's shows and hides, and a loaded screen's completed show, its later shows (the
// history brings it back) and its hide. A tab whose lock holds at the player's progress only
// answers a tap with the lock's toast.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace fendrel {

class IHapticsService;
class IMessageNotificator;
class ISaveLoadService;
class ISfxPlayer;
class LockSettings;
class SfxSettings;
class TabButtonAnimator;
class UIManager;

class TabMenuButton final : public engine::Component {
public:
    static constexpr float kLockToastSeconds = 1.0f;

    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<UIScreen> uiScreen{};
        engine::Ref<UIManager> uiManager{};
        engine::Ref<TabButtonAnimator> tabButtonAnimator{};
        engine::AssetReference assetReference{};
        const LockSettings* lockSettings = nullptr;
        engine::Ref<engine::GameObject> locked{};
        engine::Ref<engine::GameObject> actionIndicator{};
        const SfxSettings* sfx = nullptr;  // carried for the tab's authors; not played
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // Stores the services; a tab with a lock then shows its lock marker exactly while it is locked.
    void Initialize(IMessageNotificator& messageNotificator, ISaveLoadService& saveLoadService,
                    IHapticsService& hapticsService, ISfxPlayer& sfxPlayer);
    // The upgrade marker.
    void EnableAction(bool value);
    void ChangeToSelectedState();
    void ChangeToUnselectedState();

    // Whether the tab's lock holds at the saved progress; a tab without a lock never is.
    bool IsLocked() const;
    // The loaded screen this tab opened last, while it lives.
    UIScreen* LoadedScreen() const { return _screen.Get(); }

private:
    void Start() override;
    void OnDestroy() override;
    void Clicked();
    void OnScreenShowed(UIScreen* screen);
    void OnLoadedScreenShowing();
    void OnHidingScreen();

    Parts _parts;
    IMessageNotificator* _messageNotificator = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IHapticsService* _hapticsService = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    engine::Ref<UIScreen> _screen;
    engine::Subscription _click;
    engine::Subscription _uiScreenShowing;
    engine::Subscription _uiScreenHiding;
    engine::Subscription _screenShowing;
    engine::Subscription _screenHiding;
};

}  // namespace fendrel
