/*
 * Runs a builder function against a fresh BuildContext, then brings the recorded objects to life
 * with a container, for the project or for one scene. Both paths end in Compose, which fixes the
 * order of links, bindings, injection and activation. A scene's container is owned by a component
 * on a root object, which is where Find looks for it.
 */
#include "engine/di/Context.h"

#include "engine/async/Scheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/di/Prefab.h"

#include <algorithm>

namespace engine {

namespace {
// Links come first because an installer may bind objects named by its fields, and those fields are
// filled by the links.
void Compose(BuildContext& context, Container& container) {
    context.ResolveLinks();
    for (Installer* installer : context.Installers()) {
        installer->InstallBindings(container);
    }
    context.InjectAll(container);
    context.ActivateAll();
}
}  // namespace

ProjectContext::ProjectContext(Engine& engine)
    : _engine(engine), _container(std::make_unique<Container>(nullptr, "Project")) {
    // Game code reaches the engine through what it is given, never through a global.
    _container->Bind<Engine>().FromInstance(engine);
    _container->Bind<Scheduler>().FromInstance(engine.GetScheduler());
}

ProjectContext::~ProjectContext() = default;

void ProjectContext::Build(const SceneBuilder& builder) {
    if (_built) {
        Log::Error("The project context is already built");
        return;
    }
    // Set before the builder runs, so a builder that throws still uses up the one build and a
    // nested call is turned away.
    _built = true;
    BuildContext context;
    builder(context);
    // Roots made in another scene move before activation, so Awake already runs in the persistent
    // scene.
    for (GameObject* root : context.Roots()) {
        if (root->IsAlive() && root->GetScene() != &_engine.PersistentScene()) {
            _engine.DontDestroyOnLoad(*root);
        }
    }
    Compose(context, *_container);
}

SceneContext* SceneContext::Find(const Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (root->IsAlive()) {
            if (auto* context = root->GetComponent<SceneContext>()) {
                return context;
            }
        }
    }
    return nullptr;
}

SceneContext& SceneContext::Build(Scene& scene, const SceneBuilder& builder, Container* parent) {
    Engine& engine = Engine::Current();
    Scene* previous = engine.ActiveScene();
    engine.SetActiveScene(scene);
    struct Restore {
        Engine& engine;
        Scene* previous;
        Scene& scene;
        // Runs on return and on a throw alike, so the new scene stays active through Compose too.
        // The previous scene is matched by address before it is dereferenced, since the builder
        // may have unloaded it.
        ~Restore() {
            const auto& scenes = engine.Scenes();
            bool exists =
                std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == previous; });
            if (previous != nullptr && previous != &scene && exists && previous->IsLoaded()) {
                engine.SetActiveScene(*previous);
            }
        }
    } restore{engine, previous, scene};

    BuildContext context;
    GameObject& holder = context.Create("SceneContext");
    SceneContext& sceneContext = holder.AddComponent<SceneContext>();
    sceneContext._container = std::make_unique<Container>(parent, scene.Name());
    builder(context);
    Compose(context, *sceneContext._container);
    return sceneContext;
}

}  // namespace engine
