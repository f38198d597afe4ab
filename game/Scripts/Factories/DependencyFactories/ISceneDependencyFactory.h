#pragma once
#include "engine/di/Container.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace fendrel {

// Instantiates a template with its components injected from the scene's container, and returns
// the instance's counterpart of the template component.
class ISceneDependencyFactory {
public:
    virtual ~ISceneDependencyFactory() = default;

    template <class T>
    T& InstantiateWithDependencies(const T& templateComponent, engine::Transform* parent) {
        return DependencyContainer().InstantiatePrefab(templateComponent, parent);
    }
    template <class T>
    T& InstantiateWithDependencies(const T& templateComponent, const engine::Vector3& position,
                                   const engine::Quaternion& rotation, engine::Transform* parent) {
        return DependencyContainer().InstantiatePrefab(templateComponent, position, rotation, parent);
    }

protected:
    virtual engine::Container& DependencyContainer() = 0;
};

}  // namespace fendrel
