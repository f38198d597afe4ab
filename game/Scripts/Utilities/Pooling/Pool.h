#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace fendrel {

// The idle instances of one template: a last-in-first-out stack, and the container object under
// which they wait.
struct Pool {
    std::vector<engine::Ref<engine::Component>> Components;
    engine::Ref<engine::Transform> Transform;

    Pool() = default;
    // A new empty object named `name`, parented under `parent` keeping its world pose.
    Pool(engine::Transform* parent, std::string name);
};

}  // namespace fendrel
