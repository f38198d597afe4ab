/*
 * Resolves types to bound objects through a chain of containers, and builds prefab instances with
 * their dependencies filled in. FindBinding picks a binding, Lookup turns it into an object,
 * creating one through the provider if needed, and the two Resolve methods differ in how they
 * report absence. Every instantiation goes through InstantiateAt, which builds, poses, links,
 * injects and finally activates.
 */
#include "engine/di/Container.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"

namespace engine {

namespace {
std::string ObjectPath(const GameObject& go) {
    std::string path = go.Name();
    for (Transform* p = go.GetTransform().Parent(); p != nullptr; p = p->Parent()) {
        path = p->GetGameObject().Name() + "/" + path;
    }
    return path;
}
}  // namespace

Container::Container(Container* parent, std::string name) : _parent(parent), _name(std::move(name)) {
    // Each container binds itself, so a request for Container yields the nearest one rather than a
    // parent.
    Bind<Container>().FromInstance(*this);
}

Container::~Container() {
    // Later singletons may use earlier ones while they go.
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

// The returned index is the place within this type's own list, which is how SetReceiver finds the
// binding again.
size_t Container::AddBinding(const std::type_info& type, Binding binding) {
    auto& list = _bindings[std::type_index(type)];
    list.push_back(std::move(binding));
    return list.size() - 1;
}

void Container::SetReceiver(std::type_index type, size_t index, const std::type_info& receiver) {
    _bindings[type][index].receiver = &receiver;
}

void Container::ReportNullInstance(const std::type_info& type) {
    Log::Error("Bind<{}>().FromInstance was given no object{}; nothing is bound", TypeName(type),
               _name.empty() ? std::string() : " in context '" + _name + "'");
}

const Container::Binding* Container::FindBinding(const std::type_info& type, const std::type_info* receiver,
                                                 const Container** owner) const {
    // The nearest container with a usable binding wins and hides its parents. One that lists the
    // type only for other receivers is passed over and the search goes on upwards.
    for (const Container* c = this; c != nullptr; c = c->_parent) {
        auto it = c->_bindings.find(std::type_index(type));
        if (it == c->_bindings.end()) {
            continue;
        }
        const Binding* general = nullptr;
        int generalCount = 0;
        for (const Binding& b : it->second) {
            if (b.receiver == nullptr) {
                general = general ? general : &b;
                ++generalCount;
            } else if (receiver != nullptr && *b.receiver == *receiver) {
                if (owner != nullptr) {
                    *owner = c;
                }
                return &b;
            }
        }
        // A binding for this exact receiver has already returned by now, so duplicates among the
        // general ones raise an error only when a general one is needed.
        if (generalCount > 1) {
            throw ResolveError(std::to_string(generalCount) + " bindings for " + TypeName(type) +
                               " in context '" + c->_name + "'; a type may be bound once per context");
        }
        if (general != nullptr) {
            if (owner != nullptr) {
                *owner = c;
            }
            return general;
        }
    }
    return nullptr;
}

// found separates the two null results: no binding at all, or a binding that has no object to
// give.
void* Container::Lookup(const std::type_info& type, const InjectionSite& site, bool& found) {
    const Container* owner = nullptr;
    const Binding* binding = FindBinding(type, site.receiver, &owner);
    found = binding != nullptr;
    if (binding == nullptr) {
        return nullptr;
    }
    Provider& p = *binding->provider;
    // Compared before p.object is read, so the pointer to a destroyed object is never handed out.
    if (p.tracked && ObjectRegistry::Generation(p.slot) != p.generation) {
        return nullptr;
    }
    void* object = p.object;
    if (object == nullptr && p.create != nullptr) {
        // The singleton belongs to the container that holds its binding and sees only its bindings.
        object = p.create(*const_cast<Container*>(owner), p);
    }
    return object ? binding->cast(object) : nullptr;
}

void* Container::ResolveOrThrow(const std::type_info& type, const InjectionSite& site) {
    bool found = false;
    void* object = Lookup(type, site, found);
    if (object == nullptr) {
        throw ResolveError((found ? "The binding for " + TypeName(type) + " points at a destroyed object"
                                  : "No binding for " + TypeName(type)) +
                           Describe(type, site));
    }
    return object;
}

// Null covers both a missing binding and a destroyed object, but the duplicate-binding error from
// FindBinding still passes through.
void* Container::ResolveOrNull(const std::type_info& type, const InjectionSite& site) {
    bool found = false;
    return Lookup(type, site, found);
}

// Returns a suffix that begins with a space, such as " (while injecting Gun on 'Ship/Mount') in
// context 'Level'". It is empty when there is neither a receiver nor a context name.
std::string Container::Describe(const std::type_info&, const InjectionSite& site) const {
    std::string text;
    if (site.receiver != nullptr) {
        text += " (while injecting " + TypeName(*site.receiver);
        if (site.component != nullptr) {
            text += " on '" + ObjectPath(site.component->GetGameObject()) + "'";
        }
        text += ")";
    }
    if (!_name.empty()) {
        text += " in context '" + _name + "'";
    }
    return text;
}

GameObject& Container::InstantiatePrefab(const Prefab& prefab, Transform* parent) {
    return InstantiateAt(prefab, parent, nullptr, nullptr);
}

GameObject& Container::InstantiatePrefab(const Prefab& prefab, const Vector3& position,
                                         const Quaternion& rotation, Transform* parent) {
    return InstantiateAt(prefab, parent, &position, &rotation);
}

GameObject& Container::InstantiateAt(const Prefab& prefab, Transform* parent, const Vector3* position,
                                     const Quaternion* rotation) {
    BuildContext context;
    GameObject& root = prefab.BuildInto(context, parent);
    try {
        // A null position keeps the pose the prefab was built with. The rotation is read whenever
        // a position is given, so callers pass both or neither.
        if (position != nullptr) {
            root.GetTransform().SetPositionAndRotation(*position, *rotation);
        }
        context.ResolveLinks();
        context.InjectAll(*this);
    } catch (...) {
        // A failed link or injection must not leave a half-built tree behind; the caller still
        // gets the original error.
        Destroy(root);
        throw;
    }
    // Comes last, so that nothing is activated here until links and injection have succeeded for
    // the whole instance.
    context.ActivateAll();
    return root;
}

// Builds the whole prefab that the component belongs to, then returns the new instance's
// counterpart of it: Locate records where the component sits in the template, and Follow takes the
// same place from the new root.
Component& Container::InstantiateFromTemplate(const Component& templateComponent, Transform* parent,
                                              const Vector3* position, const Quaternion* rotation) {
    Prefab::TemplateLocation where;
    if (!Prefab::Locate(templateComponent, where)) {
        throw ResolveError("InstantiatePrefab: " + TypeName(typeid(templateComponent)) + " on '" +
                           ObjectPath(templateComponent.GetGameObject()) +
                           "' is not part of a prefab's template");
    }
    GameObject& root = InstantiateAt(*where.prefab, parent, position, rotation);
    return Prefab::Follow(root, where);
}

}  // namespace engine
