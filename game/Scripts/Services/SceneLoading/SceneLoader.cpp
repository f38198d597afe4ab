#include "game/Scripts/Services/SceneLoading/SceneLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <exception>
#include <utility>
#include <vector>

namespace fendrel {

namespace {

// The loaded scenes in load order, without the one that holds the objects kept across loads.
std::vector<engine::Scene*> LoadedScenes(engine::Engine& engine) {
    std::vector<engine::Scene*> scenes;
    for (const auto& scene : engine.Scenes()) {
        if (scene.get() != &engine.PersistentScene() && scene->IsLoaded()) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

}  // namespace

void SceneLoader::Construct(engine::Engine& engine, engine::Assets& assets) {
    _engine = &engine;
    _assets = &assets;
}

void SceneLoader::LoadScene(const std::string& sceneName, LoadSceneMode mode, bool setActive,
                            std::function<void(engine::Scene&)> onComplete) {
    Load(sceneName, mode, setActive, std::move(onComplete)).Forget();
}

void SceneLoader::UnloadScene(engine::Scene& scene, std::function<void()> onComplete) {
    Unload(scene, std::move(onComplete)).Forget();
}

engine::Task<> SceneLoader::Load(std::string sceneName, LoadSceneMode mode, bool setActive,
                                 std::function<void(engine::Scene&)> onComplete) {
    if (_engine == nullptr || _assets == nullptr) {
        engine::Log::Error("Error. SceneLoader: scene '{}' was asked for before the loader was injected",
                           sceneName);
        co_return;
    }
    engine::Engine& engine = *_engine;
    // A single load leaves the new scene alone; an additive one puts it after those loaded now.
    const size_t index = mode == LoadSceneMode::Additive ? LoadedScenes(engine).size() : 0;
    try {
        co_await _assets->LoadSceneAsync(sceneName, mode);
    } catch (const std::exception&) {
        // The asset service has logged why; the caller hears nothing, as for a load that never ends.
        co_return;
    }

    std::vector<engine::Scene*> scenes = LoadedScenes(engine);
    if (index >= scenes.size() || scenes[index]->Name() != sceneName) {
        engine::Log::Error("Error. SceneLoader: scene '{}' is not among the loaded scenes after its load",
                           sceneName);
        co_return;
    }
    engine::Scene& scene = *scenes[index];
    if (setActive) {
        engine.SetActiveScene(scene);
    }
    if (onComplete) {
        onComplete(scene);
    }
}

engine::Task<> SceneLoader::Unload(engine::Scene& scene, std::function<void()> onComplete) {
    if (_engine == nullptr) {
        engine::Log::Error("Error. SceneLoader: a scene unload was asked for before the loader was injected");
        co_return;
    }
    engine::Engine& engine = *_engine;
    const engine::Scene* unloading = &scene;
    engine.UnloadScene(scene);
    // The engine unloads at the end of a frame; the scene is compared by address only, since it
    // is gone once it leaves the list.
    auto stillThere = [&engine, unloading] {
        for (const auto& s : engine.Scenes()) {
            if (s.get() == unloading) {
                return true;
            }
        }
        return false;
    };
    while (stillThere()) {
        co_await engine::Tasks::NextFrame();
    }
    if (onComplete) {
        onComplete();
    }
}

}  // namespace fendrel
