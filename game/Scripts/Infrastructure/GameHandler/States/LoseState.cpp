/*
 * Runs the end of a lost level as a coroutine: input and screens go off first, then a pause, then
 * the lose screen with its retry button. Enter starts the coroutine without waiting for it, so the
 * state can be destroyed while it is suspended. The retry press records progress and then asks for
 * the scene reload behind the curtain.
 */
#include "game/Scripts/Infrastructure/GameHandler/States/LoseState.h"

#include "engine/core/Log.h"
#include "game/Scripts/Infrastructure/GameHandler/States/EndStateTiming.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"

#include <memory>

namespace fendrel {

LoseState::~LoseState() {
    _lifetime.Cancel();
}

void LoseState::Construct(IUIManager& uiManager, IScreenFader& screenFader, IInputService& inputService,
                          IChapterManager& chapterManager, IAssetManager& assetManager,
                          IDailyRewardManager& dailyRewardManager, ISceneLoader& sceneLoader) {
    _uiManager = &uiManager;
    _screenFader = &screenFader;
    _inputService = &inputService;
    _chapterManager = &chapterManager;
    _assetManager = &assetManager;
    _dailyRewardManager = &dailyRewardManager;
    _sceneLoader = &sceneLoader;
}

void LoseState::Enter() {
    EnterAsync().Forget();
}

engine::Task<> LoseState::EnterAsync() {
    // Taken into a local before the first suspension: after an await the state, and _lifetime with
    // it, may be gone, while the coroutine's own copy can still be read.
    const engine::CancellationToken alive = _lifetime.Token();
    _inputService->SetActive(false);
    _uiManager->HideScreen(_uiManager->CurrentScreen());
    _uiManager->HideAllPopUps(false);

    co_await engine::Tasks::Delay(kEndScreenDelayMs, engine::TimeKind::Realtime, alive);

    LoseScreen* loseScreen = co_await _uiManager->ShowScreen<LoseScreen>();
    // Tested before any member is written. Cancellation means that this object was destroyed
    // during the await; a null screen leaves no button to subscribe to.
    if (alive.IsCancellationRequested() || loseScreen == nullptr) {
        co_return;
    }
    _loseScreen = loseScreen;
    _retryButtonPressed = loseScreen->OnRetryButtonPressed.Subscribe([this] { OnRetryButtonPressed(); });
}

void LoseState::OnRetryButtonPressed() {
    // One press only.
    _retryButtonPressed.Unsubscribe();
    // Progress is recorded before the reload is requested, so the rebuilt scene starts from the
    // new level number. The mission counter is left as it is.
    _dailyRewardManager->Complete(1);
    _chapterManager->IncrementLevel();
    // The curtain is project-wide and outlives this state: its callback holds only the services.
    _screenFader->ShowCurtain([assetManager = _assetManager, sceneLoader = _sceneLoader] {
        assetManager->QueueLoadingOperation(std::make_shared<GameLoadingOperation>(*sceneLoader));
        assetManager->LoadQueued([] { engine::Log::Info("Loading Completed"); }).Forget();
    });
}

}  // namespace fendrel
