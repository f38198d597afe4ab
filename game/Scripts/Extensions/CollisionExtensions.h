#pragma once
// Layer tests of a collider's object.
#include <string_view>

namespace engine {
class Collider;
}

namespace fendrel {

class CollisionExtensions {
public:
    // The collider's object sits on the layer of that name (false for a name no layer carries).
    static bool IsOfLayer(const engine::Collider& collider, std::string_view layerName);
    static bool IsOfLayer(const engine::Collider& collider, int layer);
    // The bit of the collider's layer is set in the mask.
    static bool Matches(const engine::Collider& collider, int layerMask);
};

}  // namespace fendrel
