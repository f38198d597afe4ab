#pragma once
// Loads scenes by name through the engine's asynchronous scene loading. The callbacks run in the
// tasks phase of the frame after the load, once the scene is built (or unloaded).
#include "engine/assets/Assets.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"

#include <functional>
#include <string>

namespace fendrel {

class SceneLoader final : public ISceneLoader {
public:
    void Construct(engine::Engine& engine, engine::Assets& assets);

    void LoadScene(const std::string& sceneName, LoadSceneMode mode, bool setActive,
                   std::function<void(engine::Scene&)> onComplete = nullptr) override;
    void UnloadScene(engine::Scene& scene, std::function<void()> onComplete = nullptr) override;

private:
    engine::Task<> Load(std::string sceneName, LoadSceneMode mode, bool setActive,
                        std::function<void(engine::Scene&)> onComplete);
    engine::Task<> Unload(engine::Scene& scene, std::function<void()> onComplete);

    engine::Engine* _engine = nullptr;
    engine::Assets* _assets = nullptr;
};

}  // namespace fendrel
