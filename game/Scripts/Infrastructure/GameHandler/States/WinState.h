#pragma once
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/Input/IInputService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/UI/Screens/WinScreen.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"
#include "game/Scripts/Utilities/StateMachines/IState.h"

namespace fendrel {

// A won level: after half a second of real time the win screen shows; its next button advances
// level and mission and reloads the "Game" scene, which is the only way out.
class WinState final : public IState {
public:
    ~WinState() override;

    void Construct(IUIManager& uiManager, IInputService& inputService, IFollowingCamera& followingCamera,
                   IChapterManager& chapterManager, IAssetManager& assetManager,
                   IDailyRewardManager& dailyRewardManager, ISceneLoader& sceneLoader);

    // Nothing sets it: the scene reload replaces this machine instead.
    bool MainMenuRequired() const { return _mainMenuRequired; }

    void Enter() override;
    void Update() override {}
    void Exit() override {}

    void OnNextButtonPressed();

private:
    engine::Task<> EnterAsync();

    IUIManager* _uiManager = nullptr;
    IInputService* _inputService = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
    IChapterManager* _chapterManager = nullptr;
    IAssetManager* _assetManager = nullptr;
    IDailyRewardManager* _dailyRewardManager = nullptr;
    ISceneLoader* _sceneLoader = nullptr;
    engine::Ref<WinScreen> _winScreen;
    engine::Subscription _nextButtonPressed;
    // Cancelled when the state goes with its scene: an Enter still waiting stops there.
    engine::CancellationTokenSource _lifetime;
    bool _mainMenuRequired = false;
};

}  // namespace fendrel
