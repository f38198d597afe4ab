#pragma once
// Container: the dependency-injection registry of one context (the project, or one scene). A child
// container sees its parent's bindings; its own bindings win.
//
//   container.Bind<IInventory>().FromInstance(mainInventory);          // an existing object
//   container.Bind<ISceneLoader>().To<SceneLoader>().AsSingle();         // made on first request
//   container.Bind<PCInput, IInputService>().To<PCInput>().AsSingle();   // one PCInput for both
//   container.Bind<IInputService>().To<MobileInput>().AsSingle().WhenInjectedInto<PCInput>();
//
// Every binding yields one instance per container: To<T>() makes T (default constructor) the first
// time it is resolved, injects it, and keeps it until the container goes (an object goes before
// the objects it was injected with). Instances
// bound with FromInstance/FromComponent stay owned by their owner; engine objects among them read
// as absent once destroyed.
//
// Inject(obj) calls obj.Construct(...), resolving every parameter left to right; parameter
// types come from &T::Construct. A reference parameter (IFoo&) is required: a missing binding
// throws ResolveError naming the requested type, the object being injected and the context. A
// pointer parameter (IFoo*) is optional and receives null when nothing is bound. A type without a
// (single, non-template) Construct is left alone. Resolving Container gives the container doing
// the injection, so an object can make further objects in its own context.
//
// InstantiatePrefab (see Prefab.h) builds a template's whole tree inactive, resolves its internal
// references, injects every component, then activates it, so Construct runs before any Awake.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/di/TypeName.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Prefab;
class Transform;
struct Vector3;
struct Quaternion;

class ResolveError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
template <class M>
struct ConstructSignature;
template <class C, class R, class... A>
struct ConstructSignature<R (C::*)(A...)> {
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct ConstructSignature<R (C::*)(A...) noexcept> {
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct ConstructSignature<R (C::*)(A...) const> {
    using Args = std::tuple<A...>;
};

template <class T>
concept HasConstruct = requires {
    &T::Construct;
};
}  // namespace detail

// What is being injected, for the messages of a failed resolution.
struct InjectionSite {
    const std::type_info* receiver = nullptr;  // null: a direct Resolve
    const Component* component = nullptr;      // its object's path names the receiver
};

class Container {
    struct Provider;
    struct Binding;

public:
    // Chained after a binding: narrows it or states its scope.
    class BindTail {
    public:
        // Every binding is one instance per container; this says so at the call site.
        BindTail& AsSingle() { return *this; }
        // The binding applies only when the object being injected is an R (exactly).
        template <class R>
        BindTail& WhenInjectedInto() {
            for (auto& [type, index] : _made) {
                _container.SetReceiver(type, index, typeid(R));
            }
            return *this;
        }

    private:
        friend class Container;
        explicit BindTail(Container& c) : _container(c) {}
        Container& _container;
        std::vector<std::pair<std::type_index, size_t>> _made;
    };

    template <class... I>
    class BindSyntax {
        static_assert(sizeof...(I) > 0, "Bind needs at least one contract type");

    public:
        // One T, made on first request and injected, serves every listed contract.
        template <class T>
        BindTail To() {
            static_assert((std::is_convertible_v<T*, I*> && ...), "To<T>: T must implement every bound type");
            static_assert(!std::is_base_of_v<Object, T>,
                          "To<T>: engine objects come from scenes or prefabs; bind them with FromInstance");
            static_assert(std::is_default_constructible_v<T>,
                          "To<T>: T needs a default constructor (dependencies arrive through Construct)");
            auto provider = std::make_shared<Provider>();
            provider->concrete = &typeid(T);
            provider->create = &Container::Create<T>;
            return _container.template AddAll<T, I...>(std::move(provider));
        }
        // Bind<T>().AsSingle(): T bound to itself.
        BindTail AsSingle() {
            static_assert(sizeof...(I) == 1, "AsSingle without To<T> binds one type to itself");
            return To<I...>();
        }
        template <class T>
        BindTail FromInstance(T& instance) {
            static_assert((std::is_convertible_v<T*, I*> && ...),
                          "FromInstance: the object must implement every bound type");
            auto provider = std::make_shared<Provider>();
            provider->object = const_cast<std::remove_const_t<T>*>(&instance);
            provider->concrete = &typeid(instance);
            if constexpr (std::is_polymorphic_v<T>) {
                if (const Object* o = dynamic_cast<const Object*>(&instance)) {
                    provider->tracked = true;
                    provider->slot = o->Slot();
                    provider->generation = o->GenerationId();
                }
            }
            return _container.template AddAll<std::remove_const_t<T>, I...>(std::move(provider));
        }
        // A null instance binds nothing and says so in the log.
        template <class T>
        BindTail FromInstance(T* instance) {
            if (instance == nullptr) {
                _container.ReportNullInstance(typeid(std::tuple_element_t<0, std::tuple<I...>>));
                return BindTail(_container);
            }
            return FromInstance(*instance);
        }
        template <class T>
        BindTail FromComponent(T& component) {
            static_assert(std::is_base_of_v<Component, T>, "FromComponent takes a component");
            return FromInstance(component);
        }
        template <class T>
        BindTail FromComponent(const Ref<T>& component) {
            return FromInstance(component.Get());
        }

    private:
        friend class Container;
        explicit BindSyntax(Container& c) : _container(c) {}
        Container& _container;
    };

    explicit Container(Container* parent = nullptr, std::string name = {});
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return _parent; }
    const std::string& Name() const { return _name; }

    template <class... I>
    BindSyntax<I...> Bind() {
        return BindSyntax<I...>(*this);
    }
    // True when T resolves here or in a parent.
    template <class T>
    bool HasBinding() const {
        return FindBinding(typeid(T), nullptr) != nullptr;
    }

    template <class T>
    T& Resolve() {
        return *static_cast<T*>(ResolveOrThrow(typeid(T), InjectionSite{}));
    }
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(ResolveOrNull(typeid(T), InjectionSite{}));
    }

    template <class T>
    void Inject(T& object) {
        if constexpr (detail::HasConstruct<T>) {
            InjectionSite site;
            site.receiver = &typeid(object);
            if constexpr (std::is_base_of_v<Component, T>) {
                site.component = &object;
            }
            CallConstruct(
                object, &T::Construct, site,
                static_cast<typename detail::ConstructSignature<decltype(&T::Construct)>::Args*>(nullptr));
        }
    }

    // A fresh T, injected (not bound: every call makes another).
    template <class T>
    std::unique_ptr<T> Instantiate() {
        auto object = std::make_unique<T>();
        Inject(*object);
        return object;
    }

    // Builds an instance of the prefab under `parent` (a root of the active scene when null),
    // injected from this container. The instance's root is active if the template's root is.
    GameObject& InstantiatePrefab(const Prefab& prefab, Transform* parent = nullptr);
    GameObject& InstantiatePrefab(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent = nullptr);
    // Instantiates the prefab whose template holds `templateComponent` (see Prefab::Template) and
    // returns the instance's counterpart of that component.
    template <class T>
    T& InstantiatePrefab(const T& templateComponent, Transform* parent = nullptr) {
        return Counterpart<T>(
            InstantiateFromTemplate(AsComponent(templateComponent), parent, nullptr, nullptr));
    }
    template <class T>
    T& InstantiatePrefab(const T& templateComponent, const Vector3& position, const Quaternion& rotation,
                         Transform* parent = nullptr) {
        return Counterpart<T>(
            InstantiateFromTemplate(AsComponent(templateComponent), parent, &position, &rotation));
    }

private:
    struct Provider {
        void* object = nullptr;  // the concrete object, once there is one
        void* (*create)(Container&, Provider&) = nullptr;
        const std::type_info* concrete = nullptr;
        bool tracked = false;  // an engine object: absent once destroyed
        uint32_t slot = 0;
        uint32_t generation = 0;
    };
    struct Binding {
        std::shared_ptr<Provider> provider;
        void* (*cast)(void*) = nullptr;            // concrete* -> contract*
        const std::type_info* receiver = nullptr;  // WhenInjectedInto
    };

    template <class T, class I>
    static void* CastTo(void* object) {
        return static_cast<void*>(static_cast<I*>(static_cast<T*>(object)));
    }

    template <class T>
    static void* Create(Container& container, Provider& provider) {
        std::shared_ptr<void> object = std::make_shared<T>();
        T* raw = static_cast<T*>(object.get());
        // Known before injection, so that two singletons may ask for each other.
        provider.object = raw;
        try {
            container.Inject(*raw);
        } catch (...) {
            provider.object = nullptr;
            throw;
        }
        // Kept in the order injection finished: what an object needs goes after it.
        container._owned.push_back(std::move(object));
        return raw;
    }

    template <class T, class... I>
    BindTail AddAll(std::shared_ptr<Provider> provider) {
        BindTail tail(*this);
        (tail._made.emplace_back(typeid(I), AddBinding(typeid(I), Binding{provider, &CastTo<T, I>, nullptr})),
         ...);
        return tail;
    }

    template <class T, class M, class... A>
    void CallConstruct(T& object, M method, const InjectionSite& site, std::tuple<A...>*) {
        // Braced initialisation resolves the parameters left to right.
        std::tuple<A...> arguments{Argument<A>(site)...};
        std::apply([&](auto&&... a) { (object.*method)(std::forward<decltype(a)>(a)...); }, arguments);
    }

    template <class A>
    decltype(auto) Argument(const InjectionSite& site) {
        static_assert(std::is_lvalue_reference_v<A> || std::is_pointer_v<A>,
                      "Construct parameters are references (required) or pointers (optional)");
        if constexpr (std::is_lvalue_reference_v<A>) {
            using U = std::remove_cvref_t<A>;
            return static_cast<A>(*static_cast<U*>(ResolveOrThrow(typeid(U), site)));
        } else {
            using U = std::remove_cv_t<std::remove_pointer_t<A>>;
            return static_cast<A>(static_cast<U*>(ResolveOrNull(typeid(U), site)));
        }
    }

    template <class T>
    static const Component& AsComponent(const T& object) {
        const Component* c = dynamic_cast<const Component*>(&object);
        if (c == nullptr) {
            throw ResolveError("InstantiatePrefab: " + TypeName(typeid(object)) +
                               " is not a component of a template");
        }
        return *c;
    }
    template <class T>
    static T& Counterpart(Component& instance) {
        T* t = dynamic_cast<T*>(&instance);
        if (t == nullptr) {
            throw ResolveError("InstantiatePrefab: the instance's counterpart is not a " +
                               TypeName(typeid(T)));
        }
        return *t;
    }

    size_t AddBinding(const std::type_info& type, Binding binding);
    void SetReceiver(std::type_index type, size_t index, const std::type_info& receiver);
    void ReportNullInstance(const std::type_info& type);
    const Binding* FindBinding(const std::type_info& type, const std::type_info* receiver,
                               const Container** owner = nullptr) const;
    void* ResolveOrThrow(const std::type_info& type, const InjectionSite& site);
    void* ResolveOrNull(const std::type_info& type, const InjectionSite& site);
    // Found: the object; not bound: null with `found` false; bound to a destroyed object: null, found true.
    void* Lookup(const std::type_info& type, const InjectionSite& site, bool& found);
    std::string Describe(const std::type_info& type, const InjectionSite& site) const;
    GameObject& InstantiateAt(const Prefab& prefab, Transform* parent, const Vector3* position,
                              const Quaternion* rotation);
    Component& InstantiateFromTemplate(const Component& templateComponent, Transform* parent,
                                       const Vector3* position, const Quaternion* rotation);

    Container* _parent = nullptr;
    std::string _name;
    std::unordered_map<std::type_index, std::vector<Binding>> _bindings;
    std::vector<std::shared_ptr<void>> _owned;  // singletons, oldest first
};

}  // namespace engine
