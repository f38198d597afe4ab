#pragma once
#include "engine/assets/Assets.h"

#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace fendrel {

using engine::LoadSceneMode;

// Loads and unloads scenes by name, asynchronously; the callbacks run once the engine is done.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    // Single mode replaces every loaded scene (the persistent objects stay). The loaded scene is made
    // the active one when setActive, and handed to onComplete.
    virtual void LoadScene(const std::string& sceneName, LoadSceneMode mode, bool setActive,
                           std::function<void(engine::Scene&)> onComplete = nullptr) = 0;
    virtual void UnloadScene(engine::Scene& scene, std::function<void()> onComplete = nullptr) = 0;
};

}  // namespace fendrel
