#pragma once
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/Input/IInputService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/Services/ScreenFading/IScreenFader.h"
#include "game/Scripts/UI/Screens/LoseScreen.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/StateMachines/IState.h"

namespace fendrel {

// A lost level: after half a second of real time the lose screen shows; its retry button advances
// the level counters and reloads the "Game" scene behind the curtain, which is the only way out.
class LoseState final : public IState {
public:
    ~LoseState() override;

    void Construct(IUIManager& uiManager, IScreenFader& screenFader, IInputService& inputService,
                   IChapterManager& chapterManager, IAssetManager& assetManager,
                   IDailyRewardManager& dailyRewardManager, ISceneLoader& sceneLoader);

    // Nothing sets it: the scene reload replaces this machine instead.
    bool MainMenuRequired() const { return _mainMenuRequired; }

    void Enter() override;
    void Update() override {}
    void Exit() override {}

    void OnRetryButtonPressed();

private:
    engine::Task<> EnterAsync();

    IUIManager* _uiManager = nullptr;
    IScreenFader* _screenFader = nullptr;
    IInputService* _inputService = nullptr;
    IChapterManager* _chapterManager = nullptr;
    IAssetManager* _assetManager = nullptr;
    IDailyRewardManager* _dailyRewardManager = nullptr;
    ISceneLoader* _sceneLoader = nullptr;
    engine::Ref<LoseScreen> _loseScreen;
    engine::Subscription _retryButtonPressed;
    // Cancelled when the state goes with its scene: an Enter still waiting stops there.
    engine::CancellationTokenSource _lifetime;
    bool _mainMenuRequired = false;
};

}  // namespace fendrel
