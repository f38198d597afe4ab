#pragma once
// Contexts: the project context (one container for the whole run, its objects in the persistent
// scene) and one scene context per scene (a container whose parent is the project's, held by a
// SceneContext component on the scene's first root). Installers fill a context's container.
//
// Both are built the same way from a builder function: the builder makes the objects (through the
// BuildContext, so that nothing wakes up yet) and names the installers; then the installers bind
// in order, every recorded component is injected in creation order, and the objects activate. So
// within one context, every Construct runs before any Awake, and every Awake before any Start.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"

#include <functional>
#include <memory>

namespace engine {

class BuildContext;
class Scene;

// Fills a container with bindings. Scene objects that install bindings implement it beside
// Component (their fields name the objects they bind).
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

using SceneBuilder = std::function<void(BuildContext& context)>;

class ProjectContext final : public IEngineService {
public:
    explicit ProjectContext(Engine& engine);
    ~ProjectContext() override;

    Container& GetContainer() { return *_container; }
    bool IsBuilt() const { return _built; }

    // Builds the project's objects into the persistent scene, binds, injects and activates them.
    // Runs once; a second call logs an error and does nothing.
    void Build(const SceneBuilder& builder);

private:
    Engine& _engine;
    std::unique_ptr<Container> _container;
    bool _built = false;
};

class SceneContext final : public Component {
public:
    Container& GetContainer() { return *_container; }

    // The scene context of a scene, or null.
    static SceneContext* Find(const Scene& scene);

    // Builds a scene: a root "SceneContext" object holding the scene's container (child of
    // `parent`), then the builder's objects; installers bind, components are injected, the objects
    // activate. The scene is the active one while the builder runs; the previous one is restored.
    // Exceptions (a missing binding, a builder failure) propagate; the scene keeps what was made.
    static SceneContext& Build(Scene& scene, const SceneBuilder& builder, Container* parent);

private:
    std::unique_ptr<Container> _container;
};

}  // namespace engine
