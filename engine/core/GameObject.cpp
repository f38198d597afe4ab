/*
 * Builds game objects, attaches components to them and reacts to changes of their active flag and
 * layer. Creation goes through Place, which wires up the transform, hands the object to a scene,
 * links it to its parent and only then lets Lifecycle activate it. A component attached to an
 * active object gets Awake and OnEnable at once; on an inactive one both wait for
 * Lifecycle::Activate.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Components go before the transform they may still reach in their destructors.
    while (_components.size() > 1) {
        // Popping from the back destroys the newest component first and leaves entry 0, the
        // transform, for last.
        _components.pop_back();
    }
    _components.clear();
}

GameObject& GameObject::Create(std::string name, Transform* parent, bool active) {
    return Place(std::unique_ptr<GameObject>(new GameObject(std::move(name))), std::make_unique<Transform>(),
                 parent, active);
}

GameObject& GameObject::Place(std::unique_ptr<GameObject> owned, std::unique_ptr<Transform> transform,
                              Transform* parent, bool active) {
    GameObject& go = *owned;
    go._activeSelf = active;
    transform->_gameObject = &go;
    transform->_awoken = true;  // transforms have no callbacks of their own
    go._transform = transform.get();
    go._components.push_back(std::move(transform));
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->GetGameObject().GetScene() : engine.ActiveScene();
    if (scene == nullptr) {
        scene = &engine.CreateScene("Untitled");
    }
    scene->Adopt(std::move(owned));
    if (parent != nullptr) {
        go._transform->AttachTo(parent, parent->ChildCount());
        go._transform->OnHierarchyChanged();
        parent->OnHierarchyChanged();
    }
    // Has to come last: the activation test reads the parent link made above. The object still has
    // _activeInHierarchy false here, so it turns active only if its own flag and its parent allow
    // it.
    Lifecycle::ParentChanged(go);
    return go;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        c._awoken = true;
        try {
            c.Awake();
        } catch (const std::exception& e) {
            Log::Error("Awake of a component on '{}' threw: {}", _name, e.what());
        }
        // Awake may have deactivated the object, disabled the component or destroyed it, so the
        // state is read again.
        if (_activeInHierarchy && c._enabled && c.IsAlive()) {
            Lifecycle::ComponentActivated(c);
        }
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Kept even under an inactive parent: the object then stays inactive, and Activate picks the
    // flag up when the parent turns active.
    _activeSelf = active;
    if (!IsAlive()) {
        return;
    }
    Lifecycle::ParentChanged(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer {} out of range 0..31 for '{}'", layer, _name);
        return;
    }
    if (_layer == layer) {
        return;
    }
    _layer = layer;
    _transform->Notify(TransformWatcher::kLayer);
}

size_t GameObject::ChildCount() const {
    return _transform->ChildCount();
}

GameObject& GameObject::ChildAt(size_t index) const {
    return _transform->GetChild(index).GetGameObject();
}

GameObject* GameObject::ParentObject() const {
    Transform* p = _transform->Parent();
    return p ? &p->GetGameObject() : nullptr;
}

}  // namespace engine
