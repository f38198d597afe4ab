#pragma once
// The start of every "Game" scene: injecting it builds the scene's game state machine (which
// enters its initialize state); its start step resets the time scale, refreshes the daily reward,
// builds the stats, opens the curtain, dresses the sky, clears the run's loot and runs the machine,
// whose first tick reaches the main menu. Destroying it with the scene stops the machine.
#include "engine/core/Component.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"

namespace fendrel {

class GameBootstrapper final : public engine::Component {
public:
    void Construct(GameStateMachine& gameStateMachine, IScreenFader& screenFader, IAssetManager& assetManager,
                   IDailyRewardManager& dailyRewardManager, IStatInitializer& statInitializer,
                   IChapterManager& chapterManager, ILootManager& lootManager, ISceneLoader& sceneLoader);

    GameStateMachine* StateMachine() const { return _gameStateMachine; }

    // Loads the "Gameplay" scene behind the curtain. Nothing in the game calls it; scene data may.
    void OnPlayButtonPressed();

private:
    void Start() override;
    void OnDestroy() override;
    void LoadGameplayScene();

    GameStateMachine* _gameStateMachine = nullptr;
    IScreenFader* _screenFader = nullptr;
    IAssetManager* _assetManager = nullptr;
    IDailyRewardManager* _dailyRewardManager = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IChapterManager* _chapterManager = nullptr;
    ILootManager* _lootManager = nullptr;
    ISceneLoader* _sceneLoader = nullptr;
};

}  // namespace fendrel
