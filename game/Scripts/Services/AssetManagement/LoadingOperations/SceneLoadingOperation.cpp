#include "game/Scripts/Services/AssetManagement/LoadingOperations/SceneLoadingOperation.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <exception>
#include <memory>
#include <string>

namespace fendrel {

engine::Task<> SceneLoadingOperation::Load(std::function<void(float)> /*onProgress*/) {
    const engine::CancellationToken alive = _lifetime.Token();
    std::string failure;
    bool canceled = false;
    try {
        _state = LoadingState::Loading;
        _progress = 0.5f;
        // A scene here switches within a frame, and the next scene opens under a curtain of its
        // own: without this hold the loading screen would show for one frame, a flash.
        co_await engine::Tasks::Delay(kShownAtLeastMilliseconds, engine::TimeKind::Realtime, alive);
        // Shared with the load's callback, which may come after this operation is gone.
        auto done = std::make_shared<bool>(false);
        _sceneLoader.LoadScene(_sceneName, LoadSceneMode::Single, true,
                               [done](engine::Scene&) { *done = true; });
        while (!*done) {
            co_await engine::Tasks::NextFrame(alive);
        }
    } catch (const engine::OperationCanceled&) {
        canceled = true;
    } catch (const std::exception& e) {
        failure = e.what();
        if (failure.empty()) {
            failure = "Loading failed";
        }
    }
    if (alive.IsCancellationRequested()) {
        co_return;
    }
    if (canceled) {
        // The engine is shutting down: nothing to report.
        _state = LoadingState::Failed;
        co_return;
    }
    if (!failure.empty()) {
        engine::Log::Error("{0}. {1} {2}", failure, ToString(_state), _progress);
        _state = LoadingState::Failed;
        co_return;
    }
    _state = LoadingState::Completed;
    _progress = 1;
}

}  // namespace fendrel
