/*
 * Runs the end of a won level: input and camera tracking stop, the current screen goes, and after
 * a pause the win screen appears. The sequence is a coroutine that Enter does not wait for, so it
 * may outlast the state and checks a cancellation token before touching it again. The next button
 * records progress, then queues the scene reload directly, without closing the curtain itself.
 */
#include "game/Scripts/Infrastructure/GameHandler/States/WinState.h"

#include "engine/core/Log.h"
#include "game/Scripts/Infrastructure/GameHandler/States/EndStateTiming.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"

#include <memory>

namespace fendrel {

WinState::~WinState() {
    // Tells a suspended EnterAsync that the members it would resume on are going away.
    _lifetime.Cancel();
}

void WinState::Construct(IUIManager& uiManager, IInputService& inputService,
                         IFollowingCamera& followingCamera, IChapterManager& chapterManager,
                         IAssetManager& assetManager, IDailyRewardManager& dailyRewardManager,
                         ISceneLoader& sceneLoader) {
    _uiManager = &uiManager;
    _inputService = &inputService;
    _followingCamera = &followingCamera;
    _chapterManager = &chapterManager;
    _assetManager = &assetManager;
    _dailyRewardManager = &dailyRewardManager;
    _sceneLoader = &sceneLoader;
}

void WinState::Enter() {
    EnterAsync().Forget();
}

engine::Task<> WinState::EnterAsync() {
    // A local copy, because _lifetime cannot be read once the state is destroyed.
    const engine::CancellationToken alive = _lifetime.Token();
    _inputService->SetActive(false);
    _followingCamera->RemoveTarget();
    _uiManager->HideScreen(_uiManager->CurrentScreen());
    _uiManager->HideAllPopUps(false);

    co_await engine::Tasks::Delay(kEndScreenDelayMs, engine::TimeKind::Realtime, alive);

    WinScreen* winScreen = co_await _uiManager->ShowScreen<WinScreen>();
    // Guards the member writes below: the await may have outlived this object, or have produced no
    // screen.
    if (alive.IsCancellationRequested() || winScreen == nullptr) {
        co_return;
    }
    _winScreen = winScreen;
    _nextButtonPressed = winScreen->OnNextButtonPressed.Subscribe([this] { OnNextButtonPressed(); });
}

void WinState::OnNextButtonPressed() {
    // One press only.
    _nextButtonPressed.Unsubscribe();
    // All three counters move before the reload is queued, so the new scene reads the advanced
    // values. Unlike a loss, a win advances the mission as well as the level.
    _dailyRewardManager->Complete(1);
    _chapterManager->IncrementLevel();
    _chapterManager->IncrementMission();
    _assetManager->QueueLoadingOperation(std::make_shared<GameLoadingOperation>(*_sceneLoader));
    // The reload destroys this state before the queue ends: the callback holds nothing of it.
    _assetManager->LoadQueued([] { engine::Log::Info("Loading Completed"); }).Forget();
}

}  // namespace fendrel
