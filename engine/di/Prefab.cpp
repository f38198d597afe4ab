/*
 * Builds object trees without waking them and replays the postponed work later. A BuildContext
 * records links, injections and activations while a builder runs; its owner then calls
 * ResolveLinks, InjectAll and ActivateAll in that order, leaving out the steps it does not want. A
 * Prefab runs one builder both for its cached template, kept under an inactive holder, and for
 * each instance. Locate and Follow carry a component from template to instance by position,
 * relying on a shared map from template root ids to prefabs.
 */
#include "engine/di/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Template roots by instance id; the id of a destroyed object is never reused.
std::unordered_map<uint64_t, const Prefab*>& TemplateRoots() {
    static std::unordered_map<uint64_t, const Prefab*> roots;
    return roots;
}

// Templates hang under one inactive object of the persistent scene, so that nothing in them ever
// wakes up and single-mode scene loads leave them alone.
GameObject& TemplateHolder() {
    // The reference reads as null once the holder is destroyed, and the next call then makes a new
    // one.
    static Ref<GameObject> holder;
    if (GameObject* h = holder.Get()) {
        return *h;
    }
    GameObject& h = GameObject::Create("[Prefab templates]", nullptr, false);
    Engine::Current().DontDestroyOnLoad(h);
    holder = Ref<GameObject>(&h);
    return h;
}

}  // namespace

// ---- BuildContext ----------------------------------------------------------------------------

GameObject& BuildContext::Create(std::string name, Transform* parent, bool active) {
    return CreateUsing(std::move(name), parent, active,
                       [](std::string n, Transform* p, bool a) -> GameObject& {
                           return GameObject::Create(std::move(n), p, a);
                       });
}

GameObject& BuildContext::CreateUsing(std::string name, Transform* parent, bool active, Creator create) {
    // Only an object that would wake at once is held back. An active root is created inactive and
    // listed in _deferred; an active child under it finds its parent inactive, so it keeps its own
    // flag, is not listed, and wakes when the root does.
    const bool wouldWake = active && (parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
    GameObject& go = create(std::move(name), parent, wouldWake ? false : active);
    if (wouldWake) {
        _deferred.push_back({&go, true});
    }
    if (parent == nullptr) {
        _roots.push_back(&go);
    }
    return go;
}

// For a held-back object only the recorded wish changes, because a real SetActive(true) here would
// run Awake before injection. Objects not in the list take the flag at once.
void BuildContext::SetActive(GameObject& go, bool active) {
    for (Deferred& d : _deferred) {
        if (d.go == &go) {
            d.active = active;
            return;
        }
    }
    go.SetActive(active);
}

void BuildContext::WarnAwakeBeforeConstruct(const GameObject& go) {
    Log::Warning(
        "A component was added to '{}', which is already active: its Awake runs before its Construct",
        go.Name());
}

void BuildContext::RecordInjection(Component& component, InjectFn inject) {
    _injections.push_back({&component, inject});
}

// The field is a raw pointer written later by ResolveLinks, so it must stay valid for as long as
// the base object lives. A link whose base has died is skipped.
void BuildContext::RecordLink(void* field, LinkFn assign, GameObject& base, std::string path,
                              std::string typeName) {
    _links.push_back({field, assign, Ref<GameObject>(&base), std::move(path), std::move(typeName)});
}

// Shares this context, so the nested prefab's links, injections and activations wait for the outer
// build's steps.
GameObject& BuildContext::Nest(const Prefab& prefab, Transform* parent) {
    return prefab.BuildInto(*this, parent);
}

void BuildContext::ResolveLinks() {
    for (PendingLink& link : _links) {
        GameObject* base = link.base.Get();
        if (base == nullptr) {
            continue;
        }
        GameObject* target = base;
        // An empty path or "." means the base object itself.
        if (!link.path.empty() && link.path != ".") {
            Transform* t = base->GetTransform().Find(link.path);
            if (t == nullptr) {
                throw BuildError("Reference '" + link.path + "' not found under '" + base->Name() + "'");
            }
            target = &t->GetGameObject();
        }
        if (!link.assign(link.field, *target)) {
            throw BuildError("Reference '" + link.path + "' under '" + base->Name() + "' has no " +
                             link.typeName);
        }
    }
    _links.clear();
}

void BuildContext::InjectAll(Container& container) {
    // The size is read again on each pass, so injections recorded while a Construct runs are
    // handled in this same loop.
    for (size_t i = 0; i < _injections.size(); ++i) {
        Injection& injection = _injections[i];
        if (injection.component->IsAlive()) {
            injection.inject(container, *injection.component);
        }
    }
    _injections.clear();
}

void BuildContext::ActivateAll() {
    for (size_t i = 0; i < _deferred.size(); ++i) {
        // Copied, because SetActive runs game code and the list may grow and move its entries
        // meanwhile.
        Deferred d = _deferred[i];
        if (d.go->IsAlive() && d.active) {
            d.go->SetActive(true);
        }
    }
    _deferred.clear();
}

// ---- Prefab ----------------------------------------------------------------------------------

Prefab::Prefab(std::string name, PrefabBuilder builder)
    : _name(std::move(name)), _builder(std::move(builder)) {}

Prefab::~Prefab() {
    DropTemplate();
}

GameObject& Prefab::BuildInto(BuildContext& context, Transform* parent) const {
    GameObject& root =
        _createRoot != nullptr ? _createRoot(context, _name, parent) : context.Create(_name, parent, true);
    try {
        if (_builder) {
            _builder(context, root);
        }
    } catch (...) {
        // The caller gets no reference to a half-built root when this throws, so it has to be
        // destroyed here.
        Destroy(root);
        throw;
    }
    // An instance follows its template root's current flag. If the template root was switched off,
    // the instance's deferred entry turns from true to false and ActivateAll passes it over.
    if (GameObject* t = _template.Get(); t != nullptr && t != &root) {
        context.SetActive(root, t->ActiveSelf());
    }
    return root;
}

GameObject& Prefab::Template() const {
    if (GameObject* t = _template.Get()) {
        return *t;
    }
    // The template was destroyed from outside, so its old id must leave the map before a new one
    // is registered.
    if (_templateId != 0) {
        TemplateRoots().erase(_templateId);
        _templateId = 0;
    }
    // This context is dropped after its links are resolved, so the injections recorded for a
    // template are discarded and its components never get a Construct call from here.
    BuildContext context;
    GameObject& root = BuildInto(context, &TemplateHolder().GetTransform());
    try {
        context.ResolveLinks();
    } catch (...) {
        Destroy(root);
        throw;
    }
    // Nothing of a template wakes up, not even objects a builder made outside its tree.
    _template = Ref<GameObject>(&root);
    _templateId = root.InstanceId();
    TemplateRoots()[_templateId] = this;
    return root;
}

void Prefab::DropTemplate() {
    if (_templateId != 0) {
        TemplateRoots().erase(_templateId);
        _templateId = 0;
    }
    // With no current engine, only the reference is let go.
    if (GameObject* t = _template.Get(); t != nullptr && Engine::TryCurrent() != nullptr) {
        Destroy(t);
    }
    _template.Reset();
}

// Matches a template's root alone; for an object deeper in the tree the result is null, which is
// why Locate climbs parent by parent.
const Prefab* Prefab::FromTemplate(const GameObject& object) {
    auto it = TemplateRoots().find(object.InstanceId());
    return it != TemplateRoots().end() && object.IsAlive() ? it->second : nullptr;
}

// Same steps as a full build except InjectAll: recorded injections are dropped, and Awake runs
// without a Construct before it.
GameObject& Prefab::InstantiateWithoutInjection(Transform* parent) const {
    BuildContext context;
    GameObject& root = BuildInto(context, parent);
    try {
        context.ResolveLinks();
    } catch (...) {
        Destroy(root);
        throw;
    }
    context.ActivateAll();
    return root;
}

// Climbs from the component's object to the template root, noting sibling indexes on the way. For
// child 0 of the root's child 2 it collects 0, then 2, and reverses them to {2, 0}; a component on
// the root itself gives an empty path. On false, `out` may be partly written and must not be used.
bool Prefab::Locate(const Component& templateComponent, TemplateLocation& out) {
    if (!templateComponent.IsAlive()) {
        return false;
    }
    const GameObject& owner = templateComponent.GetGameObject();
    const auto& components = owner.Components();
    size_t index = 0;
    while (index < components.size() && components[index].get() != &templateComponent) {
        ++index;
    }
    out.componentIndex = index;
    out.path.clear();
    for (const GameObject* go = &owner; go != nullptr;) {
        if (const Prefab* prefab = FromTemplate(*go)) {
            out.prefab = prefab;
            std::reverse(out.path.begin(), out.path.end());
            return true;
        }
        Transform* parent = go->GetTransform().Parent();
        if (parent == nullptr) {
            break;
        }
        out.path.push_back(go->GetTransform().GetSiblingIndex());
        go = &parent->GetGameObject();
    }
    return false;
}

// Walks the path down from the root, so {2, 0} takes child 2 and then its child 0. This needs a
// builder that yields the same child and component order on every run; an index out of range
// throws.
Component& Prefab::Follow(GameObject& instanceRoot, const TemplateLocation& where) {
    GameObject* go = &instanceRoot;
    for (size_t index : where.path) {
        Transform& t = go->GetTransform();
        if (index >= t.ChildCount()) {
            throw BuildError("The instance of '" + where.prefab->Name() + "' does not match its template");
        }
        go = &t.GetChild(index).GetGameObject();
    }
    if (where.componentIndex >= go->Components().size()) {
        throw BuildError("The instance of '" + where.prefab->Name() + "' does not match its template");
    }
    return *go->Components()[where.componentIndex];
}

}  // namespace engine
