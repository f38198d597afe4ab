#pragma once
// Prefab: a template of a game-object tree, made by a builder function, and the identity that pools
// key on (one Prefab object per asset; its address stays valid for the run).
//
// A builder receives a BuildContext and the tree's root, already created (and named after the
// prefab), and builds the rest under it:
//
//   void BuildLantern(engine::BuildContext& ctx, engine::GameObject& root) {
//       auto& view = ctx.Add<LanternView>(root);          // LanternView::Construct runs later
//       auto& glow = ctx.Create("Glow", &root.GetTransform());
//       view._glow = &ctx.Add<GlowLight>(glow);
//       ctx.SetActive(root, false);                        // the template's root starts inactive
//   }
//
// Rules for builders:
// - Add components with ctx.Add<T>(go, args...): it is go.AddComponent<T> that also records the
//   component for injection (a component added with plain AddComponent is never injected).
// - Make objects with ctx.Create (or GameObject::Create under the root): the tree is held inactive
//   while it is built, so no Awake runs before injection. The root's own active flag is set with
//   ctx.SetActive(root, flag): root.SetActive(false) would be undone when the tree is activated.
// - References inside the tree are set directly (the builder made both ends), or deferred with
//   ctx.Link(field, base, "path/to/child") when the target is made later (JSON layouts).
// - ctx.Nest(prefab, parent) builds another prefab's tree as part of this one.
// - A builder must make the same tree every time: instances are matched to the template by
//   position in the tree.
//
// Instantiation with injection is Container::InstantiatePrefab: build inactive, resolve the links,
// inject every recorded component in creation order, then activate (if the root is active).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Installer;
class BuildContext;

// A content error found while building a tree (an unresolved reference, a bad builder).
class BuildError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using PrefabBuilder = std::function<void(BuildContext& context, GameObject& root)>;

class BuildContext {
public:
    using InjectFn = void (*)(Container&, Component&);
    using LinkFn = bool (*)(void* field, GameObject& target);

    BuildContext() = default;
    BuildContext(const BuildContext&) = delete;
    BuildContext& operator=(const BuildContext&) = delete;

    // An object of the tree (a scene root when parent is null). An object that would be active in
    // the hierarchy right away is made inactive and activated after injection.
    GameObject& Create(std::string name, Transform* parent = nullptr, bool active = true);
    template <class TTransform>
    GameObject& CreateWith(std::string name, Transform* parent = nullptr, bool active = true) {
        return CreateUsing(std::move(name), parent, active,
                           [](std::string n, Transform* p, bool a) -> GameObject& {
                               return GameObject::CreateWith<TTransform>(std::move(n), p, a);
                           });
    }
    // The active flag the object ends with once the build is done.
    void SetActive(GameObject& go, bool active);

    template <class T, class... Args>
    T& Add(GameObject& go, Args&&... args) {
        constexpr bool injected = detail::HasConstruct<T>;
        if (injected && go.ActiveInHierarchy()) {
            WarnAwakeBeforeConstruct(go);
        }
        T& component = go.AddComponent<T>(std::forward<Args>(args)...);
        if constexpr (injected) {
            RecordInjection(component,
                            [](Container& c, Component& comp) { c.Inject(static_cast<T&>(comp)); });
        }
        return component;
    }
    // Records a component made some other way (a JSON component factory) for injection.
    void RecordInjection(Component& component, InjectFn inject);

    // Scene and project builds: installers bind before anything is injected, in this order.
    void AddInstaller(Installer& installer) { _installers.push_back(&installer); }

    // Sets `field` once the build is done to the object at `path` below `base` ("" or "." is base
    // itself); for a component type, to that object's first component of the type.
    template <class T>
    void Link(Ref<T>& field, GameObject& base, std::string path) {
        RecordLink(&field, &AssignRef<T>, base, std::move(path), TypeName(typeid(T)));
    }
    void RecordLink(void* field, LinkFn assign, GameObject& base, std::string path, std::string typeName);

    // Builds another prefab's tree into this one, under `parent`.
    GameObject& Nest(const class Prefab& prefab, Transform* parent);

    // The objects made without a parent, in order.
    const std::vector<GameObject*>& Roots() const { return _roots; }
    const std::vector<Installer*>& Installers() const { return _installers; }

    // The steps after the build, in this order. ResolveLinks throws BuildError.
    void ResolveLinks();
    void InjectAll(Container& container);
    void ActivateAll();

private:
    struct Deferred {
        GameObject* go;
        bool active;
    };
    struct Injection {
        Component* component;
        InjectFn inject;
    };
    struct PendingLink {
        void* field;
        LinkFn assign;
        Ref<GameObject> base;
        std::string path;
        std::string typeName;
    };

    template <class T>
    static bool AssignRef(void* field, GameObject& target) {
        auto& ref = *static_cast<Ref<T>*>(field);
        if constexpr (std::is_same_v<T, GameObject>) {
            ref = Ref<T>(&target);
        } else {
            ref = Ref<T>(target.GetComponent<T>());
        }
        return static_cast<bool>(ref);
    }

    static void WarnAwakeBeforeConstruct(const GameObject& go);
    using Creator = GameObject& (*)(std::string, Transform*, bool);
    GameObject& CreateUsing(std::string name, Transform* parent, bool active, Creator create);

    std::vector<Deferred> _deferred;
    std::vector<Injection> _injections;
    std::vector<PendingLink> _links;
    std::vector<GameObject*> _roots;
    std::vector<Installer*> _installers;
};

// Names the transform type of a prefab's root: Prefab("ui_shop", &BuildShop, RootTransform<RectTransform>{})
// makes every instance's root a UI rectangle (a view whose canvas sits on its root).
template <class TTransform>
struct RootTransform {};

class Prefab {
public:
    // Makes a prefab's root object (its transform type); null makes a plain one.
    using RootFactory = GameObject& (*)(BuildContext&, std::string, Transform*);

    Prefab(std::string name, PrefabBuilder builder);
    Prefab(std::string name, PrefabBuilder builder, RootFactory createRoot)
        : Prefab(std::move(name), std::move(builder)) {
        _createRoot = createRoot;
    }
    template <class TTransform>
    Prefab(std::string name, PrefabBuilder builder, RootTransform<TTransform>)
        : Prefab(std::move(name), std::move(builder)) {
        _createRoot = [](BuildContext& context, std::string rootName, Transform* parent) -> GameObject& {
            return context.CreateWith<TTransform>(std::move(rootName), parent, true);
        };
    }
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& Name() const { return _name; }

    // The template tree, built on first use and kept inactive, never injected or awoken (it lives
    // under a hidden inactive holder of the persistent scene). Read its components to learn what an
    // instance will carry; deactivating its root makes later instances start inactive.
    GameObject& Template() const;
    bool HasTemplate() const { return static_cast<bool>(_template); }
    // Destroys the template tree (at the end of the frame); the next Template() builds a new one.
    void DropTemplate();

    // The prefab whose template tree holds the object, or null.
    static const Prefab* FromTemplate(const GameObject& object);

    // Builds the tree under `parent` into `context` (no links resolved, nothing injected or
    // activated yet). On a builder failure the partial tree is destroyed and the error rethrown.
    GameObject& BuildInto(BuildContext& context, Transform* parent) const;

    // A plain copy: built, links resolved and activated, with no injection.
    GameObject& InstantiateWithoutInjection(Transform* parent = nullptr) const;

    // Where a template component sits: its object's child-index path from the template root and
    // its index among that object's components.
    struct TemplateLocation {
        const Prefab* prefab = nullptr;
        std::vector<size_t> path;
        size_t componentIndex = 0;
    };
    static bool Locate(const Component& templateComponent, TemplateLocation& out);
    // The instance's component at the same place; throws BuildError if the trees differ.
    static Component& Follow(GameObject& instanceRoot, const TemplateLocation& where);

private:
    std::string _name;
    PrefabBuilder _builder;
    RootFactory _createRoot = nullptr;
    mutable Ref<GameObject> _template;
    mutable uint64_t _templateId = 0;
};

}  // namespace engine
