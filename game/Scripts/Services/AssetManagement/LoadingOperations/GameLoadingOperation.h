#pragma once
// Loads the "Game" scene in single mode, replacing the loaded scenes, as one step of the loading
// queue. It never fails its task: a failure is logged and ends the operation in Failed.
#include "engine/async/Cancellation.h"
#include "game/Scripts/Services/AssetManagement/ILoadingOperation.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"

#include <string>

namespace fendrel {

class GameLoadingOperation final : public ILoadingOperation {
public:
    explicit GameLoadingOperation(ISceneLoader& sceneLoader) : _sceneLoader(sceneLoader) {}
    ~GameLoadingOperation() override { _lifetime.Cancel(); }

    LoadingState State() const override { return _state; }
    float Progress() const override { return _progress; }
    const std::string& Description() const override { return _description; }
    engine::Task<> Load(std::function<void(float)> onProgress) override;

private:
    ISceneLoader& _sceneLoader;
    LoadingState _state = LoadingState::Initializing;
    float _progress = 0;
    const std::string _description = "Loading...";
    // Cancelled when the operation goes: a load still waiting then ends without touching it.
    engine::CancellationTokenSource _lifetime;
};

} // namespace fendrel
