#pragma once
// A step whose target is on a screen or pop-up that is only opening when the step starts. It
// blocks the UI while it waits (a tap meanwhile would land on whatever is below), looks the view
// up every 0.1 s of real time until it is open and active, then takes its target and lets the UI
// go half a second later. The view is looked up afresh each time, never kept while it is not
// shown, so one destroyed meanwhile is never read. After 10 s without it the step warns and lets
// the UI go, and keeps looking.
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/Scripts/UI/Tutorials/TutorialStepBase.h"
#include "game/Scripts/UI/Tutorials/UpgradePurchase.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include "game/Scripts/Services/UIBlocking/IUIBlocker.h"

namespace fendrel {

class TutorialWaitingStep : public TutorialStepBase {
public:
    static constexpr float LookAgainSeconds = 0.1f;
    static constexpr float WarnAfterSeconds = 10.0f;
    static constexpr float UnblockDelaySeconds = 0.5f;

    bool BlocksUi() const { return _blocking; }

protected:
    TutorialWaitingStep() = default;
    void Initialize(IUIManager& uiManager, IUIBlocker& uiBlocker);

    // Starts the step's waiting routine and leaves the target to it.
    engine::ui::Button* GetButtonToPress() override;
    virtual engine::Routine Wait() = 0;

    void BlockUi();
    void UnblockUi();
    // The half second after the target is shown, then the UI goes.
    engine::Routine UnblockSoon();
    // Shows the overlay on the target and lets the UI go half a second later. Without a target
    // (the view lacks it) the step says so and lets the UI go; it stays where it is.
    engine::Routine PointAt(engine::ui::Button* target);

    // Yields once the view of class T is open and active, into `found`.
    template <class T>
    engine::Routine WaitForView(engine::Ref<T>& found);

    // The select steps: makes the upgrade of `level` + 1 affordable, waits for the screen and
    // points at the tile of `id` there. Without an upgrade (nothing to upgrade) the UI goes at once
    // and the step ends without a target.
    template <class Screen, class Tile>
    engine::Routine SelectTile(IInventory& inventory, const CardUpgrade* upgrade, int32_t level,
                               std::string id, Tile* (Screen::*tileOf)(const std::string&) const);

    void OnDisable() override;
    void OnDestroy() override;

    IUIManager* _uiManager = nullptr;

private:
    template <class T>
    T* FindOpen() const;

    IUIBlocker* _uiBlocker = nullptr;
    bool _blocking = false;
    engine::RoutineHandle _routine;
};

template <class T>
T* TutorialWaitingStep::FindOpen() const {
    T* view = nullptr;
    if (_uiManager == nullptr) {
        return nullptr;
    }
    bool found = false;
    if constexpr (std::is_base_of_v<UIPopUp, T>) {
        found = _uiManager->TryGetActivePopUp(view);
    } else {
        found = _uiManager->TryGetActiveScreen(view);
    }
    return found && view->IsOpened() && view->GetGameObject().ActiveInHierarchy() ? view : nullptr;
}

template <class T>
engine::Routine TutorialWaitingStep::WaitForView(engine::Ref<T>& found) {
    found = nullptr;
    float waited = 0.0f;
    bool warned = false;
    while (true) {
        if (T* view = FindOpen<T>()) {
            found = view;
            co_return;
        }
        if (!warned && waited >= WarnAfterSeconds) {
            warned = true;
            engine::Log::Warning("Tutorial step '{}' still waits for its view after {} s",
                                 GetGameObject().Name(), WarnAfterSeconds);
            UnblockUi();
        }
        co_await engine::WaitForSecondsRealtime{LookAgainSeconds};
        waited += LookAgainSeconds;
    }
}

template <class Screen, class Tile>
engine::Routine TutorialWaitingStep::SelectTile(IInventory& inventory, const CardUpgrade* upgrade,
                                                int32_t level, std::string id,
                                                Tile* (Screen::*tileOf)(const std::string&) const) {
    BlockUi();
    if (upgrade == nullptr) {
        UnblockUi();
        co_return;
    }
    TopUpUpgradePrice(inventory, *upgrade, level);
    co_await engine::NextFrame{};
    engine::Ref<Screen> screen;
    co_await WaitForView(screen);
    const Tile* tile = (screen.Get()->*tileOf)(id);
    co_await PointAt(tile != nullptr ? tile->Button() : nullptr);
}

}  // namespace fendrel
