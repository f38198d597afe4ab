/*
 * Carries one scene's game flow from injection to destruction. Construct stores borrowed pointers,
 * Start prepares the services in a fixed order and then runs the state machine, and OnDestroy
 * stops it. Construct has to come before Start, which otherwise logs an error and leaves
 * everything untouched. The play button takes a separate path: it hands the curtain a callback
 * that queues a scene load.
 */
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/TypeName.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameplayLoadingOperation.h"

#include <memory>
#include <typeinfo>

namespace fendrel {

void GameBootstrapper::Construct(GameStateMachine& gameStateMachine, IScreenFader& screenFader,
                                 IAssetManager& assetManager, IDailyRewardManager& dailyRewardManager,
                                 IStatInitializer& statInitializer, IChapterManager& chapterManager,
                                 ILootManager& lootManager, ISceneLoader& sceneLoader) {
    _gameStateMachine = &gameStateMachine;
    _screenFader = &screenFader;
    _assetManager = &assetManager;
    _dailyRewardManager = &dailyRewardManager;
    _statInitializer = &statInitializer;
    _chapterManager = &chapterManager;
    _lootManager = &lootManager;
    _sceneLoader = &sceneLoader;
}

void GameBootstrapper::Start() {
    // Construct sets the eight pointers together, so testing this one vouches for the others used
    // below.
    if (_gameStateMachine == nullptr) {
        engine::Log::Error("Error. GameBootstrapper starts before its services were injected");
        return;
    }
    engine::Time::SetTimeScale(1);
    _dailyRewardManager->Initialize();
    // Before the machine runs: on a fresh save its first tick starts the level, which reads them.
    _statInitializer->Initialize();
    // Closing at once gives the fade a known starting point, whatever state the curtain was left
    // in.
    _screenFader->ShowCurtainImmediate();
    _screenFader->HideCurtain();
    _chapterManager->UpdateSkybox();
    // Must precede Run, since the first tick may already start a level, which would then begin
    // with old temporary loot.
    _lootManager->ClearTempLootItems();
    _gameStateMachine->Run();
    // The state may be null, and typeid on a dereferenced null pointer throws, so the log line
    // tests it first. Dereferencing also makes typeid report the concrete state, not IState.
    const IState* state = _gameStateMachine->CurrentState();
    engine::Log::Info("GameBootstrapper: the game state machine runs in {}",
                      state != nullptr ? engine::TypeName(typeid(*state)) : std::string("no state"));
}

void GameBootstrapper::OnDestroy() {
    // A component destroyed without having been injected has no machine to stop.
    if (_gameStateMachine != nullptr) {
        _gameStateMachine->Stop();
    }
}

void GameBootstrapper::OnPlayButtonPressed() {
    LoadGameplayScene();
}

void GameBootstrapper::LoadGameplayScene() {
    // Local copies let the lambda capture the two pointers by value instead of capturing this.
    IAssetManager* assetManager = _assetManager;
    ISceneLoader* sceneLoader = _sceneLoader;
    // The curtain outlives this scene; the callback holds services only.
    _screenFader->ShowCurtain([assetManager, sceneLoader] {
        assetManager->QueueLoadingOperation(std::make_shared<GameplayLoadingOperation>(*sceneLoader));
        assetManager->LoadQueued([] {}).Forget();
    });
}

}  // namespace fendrel
