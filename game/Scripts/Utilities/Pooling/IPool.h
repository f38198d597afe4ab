#pragma once
// IPool: the scene-wide pool keyed by template. It hands out inactive instances (the caller
// activates them) and takes them back; injection happens once per instance, when it is made.
// T is a component type that implements IPoolable.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/di/TypeName.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

#include <type_traits>
#include <typeinfo>

namespace engine {
class Transform;
}

namespace fendrel {

class IPool {
public:
    virtual ~IPool() = default;

    // An idle instance of the template (made when none waits), still inactive, parented under
    // `parent` at the given world pose, with its OriginalPrefab set. Null once the pool is gone.
    template <class T>
    T* GetComponent(T& originalPrefab, const engine::Vector3& position, const engine::Quaternion& rotation,
                    engine::Transform* parent) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolable, T>,
                      "pooled types are components that implement IPoolable");
        engine::Component* instance = GetPooled(originalPrefab, position, rotation, parent);
        if (instance == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(instance);
        if (typed == nullptr) {
            engine::Log::Error("Error. The pool's instance of {} is not a {}", originalPrefab.Name(),
                               engine::TypeName(typeid(T)));
        }
        return typed;
    }

    // Takes an instance back: deactivated, and stored under the container of its template's pool.
    template <class T>
    void ReturnComponent(T& component) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolable, T>,
                      "pooled types are components that implement IPoolable");
        ReturnPooled(component);
    }

    // Destroys the idle instances and the containers of every pool whose template is a T, and
    // forgets those pools. Lent instances are untouched; their return makes a fresh pool.
    template <class T>
    void ReleaseComponents() {
        ReleasePooled([](const engine::Component& templateComponent) {
            return dynamic_cast<const T*>(&templateComponent) != nullptr;
        });
    }

    // Tops every pool up to its configured initial amount.
    virtual void Replenish() = 0;

    // The game objects in all the instances made so far, each instance counted with its children:
    // as many as may be lent out at once.
    virtual size_t PooledObjectCount() const = 0;

protected:
    using TemplateTest = bool (*)(const engine::Component& templateComponent);

    virtual engine::Component* GetPooled(engine::Component& originalPrefab, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, engine::Transform* parent) = 0;
    virtual void ReturnPooled(engine::Component& component) = 0;
    virtual void ReleasePooled(TemplateTest matches) = 0;
};

}  // namespace fendrel
