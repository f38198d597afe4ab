#pragma once
// One step of the loading queue that loads a scene by name in single mode, replacing the loaded
// scenes: Loading at half progress until the scene is there, then Completed at 1. The scene is
// asked for once the loading screen has been up for kShownAtLeastMilliseconds of real time. It never fails
// its task: a failure is logged as "<failure>. <state> <progress>" and ends the step in Failed.
#include "engine/async/Cancellation.h"
#include "game/Scripts/Services/AssetManagement/ILoadingOperation.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"

#include <string>

namespace fendrel {

class SceneLoadingOperation : public ILoadingOperation {
public:
    static constexpr int kShownAtLeastMilliseconds = 500;

    ~SceneLoadingOperation() override { _lifetime.Cancel(); }

    LoadingState State() const override { return _state; }
    float Progress() const override { return _progress; }
    const std::string& Description() const override { return _description; }
    engine::Task<> Load(std::function<void(float)> onProgress) override;

protected:
    SceneLoadingOperation(ISceneLoader& sceneLoader, std::string sceneName, std::string description)
        : _sceneLoader(sceneLoader), _sceneName(std::move(sceneName)), _description(std::move(description)) {}

private:
    ISceneLoader& _sceneLoader;
    const std::string _sceneName;
    LoadingState _state = LoadingState::Initializing;
    float _progress = 0;
    const std::string _description;
    // Cancelled when the operation goes: a load still waiting then ends without touching it.
    engine::CancellationTokenSource _lifetime;
};

}  // namespace fendrel
