// The project context: the objects that live for the whole run and serve the project-wide
// bindings, authored in the "project_context" layout (which names each service's object for the
// ProjectInstaller and nests the "project_managers" layout of the managers with tuning data). Only
// what depends on the content at hand is decided here: whether the pools are filled ahead of time.
#include "content/scenes/Scenes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Scripts/Installers/ProductionInstaller.h"
#include "game/Scripts/Installers/ProjectInstaller.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"

#include <string>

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

// The pools are filled ahead of time only once every template they list exists: a pool entry
// without its template would be an error at every start.
const fendrel::PoolingSettings* PoolingSettingsWhenComplete(engine::Assets& assets) {
    const engine::Catalogue& catalogue = assets.GetCatalogue();
    if (catalogue.Find(kPoolingSettingsKey) == nullptr) {
        return nullptr;
    }
    auto* settings = assets.Load<fendrel::PoolingSettings>(kPoolingSettingsKey);
    int missing = 0;
    for (const fendrel::PoolSettings& pool : settings->PoolsSettings()) {
        if (catalogue.Find(pool.OriginalPrefab().RuntimeKey()) == nullptr) {
            ++missing;
        }
    }
    if (missing > 0) {
        engine::Log::Info(
            "MainPool: {} of its templates are not in the content yet; pools are made on first use", missing);
        return nullptr;
    }
    return settings;
}

}  // namespace

void BuildProjectContext(engine::BuildContext& ctx) {
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    engine::GameObject& root = ctx.Nest(*assets.Load<engine::Prefab>(kProjectContextKey), nullptr);
    ctx.AddInstaller(Required<fendrel::ProjectInstaller>(root, "ProjectInstaller"));
    ctx.AddInstaller(Required<fendrel::ProductionInstaller>(root, "ProductionInstaller"));
    Required<fendrel::MainPool>(root, "main pool").SetPoolingSettings(PoolingSettingsWhenComplete(assets));
}

}  // namespace content
