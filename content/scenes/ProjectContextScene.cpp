// The project context: the objects that live for the whole run and serve the project-wide
// bindings, authored in the "project_context" layout (which names each service's object for the
// ProjectInstaller and nests the "project_managers" layout of the managers with tuning data). Only
// what depends on the content at hand is decided here: which pools are filled ahead of time.
#include "content/scenes/Scenes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Scripts/Installers/ProductionInstaller.h"
#include "game/Scripts/Installers/ProjectInstaller.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

namespace {

template <class T>
T& Required(engine::GameObject& tree, const char* what) {
    T* found = tree.GetComponentInChildren<T>(true);
    if (found == nullptr) {
        throw engine::BuildError(std::string("The project context has no ") + what);
    }
    return *found;
}

// Every pool is filled ahead of time, so that the first volley or pick-up makes nothing; the
// validator has made sure each template the settings name is in the content.
const fendrel::PoolingSettings* PoolingSettingsOf(engine::Assets& assets) {
    if (assets.GetCatalogue().Find(kPoolingSettingsKey) == nullptr) {
        return nullptr;
    }
    return assets.Load<fendrel::PoolingSettings>(kPoolingSettingsKey);
}

}  // namespace

void BuildProjectContext(engine::BuildContext& ctx) {
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    engine::GameObject& root = ctx.Nest(*assets.Load<engine::Prefab>(kProjectContextKey), nullptr);
    ctx.AddInstaller(Required<fendrel::ProjectInstaller>(root, "ProjectInstaller"));
    ctx.AddInstaller(Required<fendrel::ProductionInstaller>(root, "ProductionInstaller"));
    Required<fendrel::MainPool>(root, "main pool").SetPoolingSettings(PoolingSettingsOf(assets));
}

}  // namespace content
