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

// The pools whose templates are in the content are filled ahead of time, so that the first volley
// or pick-up makes nothing; the rest are named once and made on first use.
const fendrel::PoolingSettings* PoolingSettingsForContent(engine::Assets& assets) {
    const engine::Catalogue& catalogue = assets.GetCatalogue();
    if (catalogue.Find(kPoolingSettingsKey) == nullptr) {
        return nullptr;
    }
    auto* settings = assets.Load<fendrel::PoolingSettings>(kPoolingSettingsKey);
    std::vector<fendrel::PoolSettings> present;
    std::string missing;
    for (const fendrel::PoolSettings& pool : settings->PoolsSettings()) {
        if (catalogue.Find(pool.OriginalPrefab().RuntimeKey()) != nullptr) {
            present.push_back(pool);
        } else {
            missing += (missing.empty() ? "" : ", ") + pool.OriginalPrefab().RuntimeKey();
        }
    }
    if (missing.empty()) {
        return settings;
    }
    engine::Log::Info("MainPool: not in the content yet, made on first use: {}", missing);
    // Lives for the run, as the pool that reads it.
    static std::unique_ptr<fendrel::PoolingSettings> available;
    available = std::make_unique<fendrel::PoolingSettings>(std::move(present));
    return available.get();
}

}  // namespace

void BuildProjectContext(engine::BuildContext& ctx) {
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    engine::GameObject& root = ctx.Nest(*assets.Load<engine::Prefab>(kProjectContextKey), nullptr);
    ctx.AddInstaller(Required<fendrel::ProjectInstaller>(root, "ProjectInstaller"));
    ctx.AddInstaller(Required<fendrel::ProductionInstaller>(root, "ProductionInstaller"));
    Required<fendrel::MainPool>(root, "main pool").SetPoolingSettings(PoolingSettingsForContent(assets));
}

}  // namespace content
