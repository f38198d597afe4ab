/*
 * Declares the scene node and defines the component lookups as templates, on the node itself and
 * on Component, which forwards to its node. The node owns its components through _components,
 * whose first entry is the transform; parent and child links live in the transforms, so the tree
 * searches go through ChildAt and ParentObject. The searches down the tree stop at inactive
 * objects unless told otherwise, while the search upwards only skips them.
 */
#pragma once
// GameObject: a named node of the scene owning its Transform and components. Objects are created
// in a scene (the active one by default) and destroyed through Destroy(), which takes effect at the
// end of the frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // A new object, active unless told otherwise, under `parent` (or a root of the active scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr,
                              bool active = true);
    // Same, with a Transform subclass (the UI's RectTransform) as the object's transform.
    template <class TTransform>
    static GameObject& CreateWith(std::string name, Transform* parent = nullptr, bool active = true);

    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }

    int Layer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    bool IsDestroyQueued() const { return _destroyQueued; }

    // On an active object Awake and OnEnable run before this returns, so values set through the
    // returned reference come too late for them. Start is only queued, and still sees such values
    // if they are set right away.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    // Appends to `out` without clearing it, so a reused vector keeps its earlier entries.
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // In order of attachment, with the transform at index 0; entries may be components that are no
    // longer alive, which the lookups skip.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Lifecycle;
    friend class Engine;
    friend class Scene;
    friend class Transform;

    // Private, so objects are made through Create or CreateWith and always get a transform and a
    // scene from Place.
    explicit GameObject(std::string name);
    static GameObject& Place(std::unique_ptr<GameObject> go, std::unique_ptr<Transform> transform,
                             Transform* parent, bool active);
    void AttachComponent(std::unique_ptr<Component> component);
    // Children first appear through Transform; this walks it without including Transform.h here.
    size_t ChildCount() const;
    GameObject& ChildAt(size_t index) const;
    GameObject* ParentObject() const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    // The object's own switch, set by SetActive; it says nothing about the parents.
    bool _activeSelf = true;
    // True only while Lifecycle holds the object active, which takes _activeSelf here and an
    // active parent, if there is one. Written by Activate and Deactivate; changing it elsewhere
    // would skip the callbacks.
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    bool _destroyCollected = false;
    Transform* _transform = nullptr;  // also the first entry of _components
    Scene* _scene = nullptr;
    size_t _sceneIndex = 0;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class TTransform>
GameObject& GameObject::CreateWith(std::string name, Transform* parent, bool active) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    // Plain `new` because std::make_unique cannot reach the private constructor.
    return Place(std::unique_ptr<GameObject>(new GameObject(std::move(name))), std::make_unique<TTransform>(),
                 parent, active);
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // Ownership moves into _components, but the component stays at the same address, so `ref`
    // remains valid.
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->IsAlive()) {
            // The cast also matches base classes and interfaces, so asking for a base type gives
            // the earliest attached component derived from it; asking for Component itself gives
            // the transform.
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
        if (c->IsAlive()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object has no active descendants, so the whole branch can be dropped here.
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    // Depth first: if A has children B and C, and B has child D, the order is A, B, D, C.
    for (size_t i = 0, n = ChildCount(); i < n; ++i) {
        if (T* t = ChildAt(i).GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return;
    }
    GetComponents<T>(out);
    for (size_t i = 0, n = ChildCount(); i < n; ++i) {
        ChildAt(i).GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    // Starts with the object itself. An inactive object does not end the climb, since an ancestor
    // may still be active: from a switched-off child, its active parent is still found.
    for (const GameObject* go = this; go != nullptr; go = go->ParentObject()) {
        if (includeInactive || go->_activeInHierarchy) {
            if (T* t = go->GetComponent<T>()) {
                return t;
            }
        }
    }
    return nullptr;
}

}  // namespace engine

namespace engine {

// Defined here because the body needs the complete GameObject. A component cannot use these
// lookups in its constructor: AttachComponent sets _gameObject only after construction.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
