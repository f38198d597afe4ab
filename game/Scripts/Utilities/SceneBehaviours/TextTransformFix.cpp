#include "game/Scripts/Utilities/SceneBehaviours/TextTransformFix.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace fendrel {

void TextTransformFix::Start() {
    _parent = GetTransform().Parent();
    _initialLocalPos = GetTransform().LocalPosition();
}

void TextTransformFix::LateUpdate() {
    if (_parent == nullptr || GetTransform().Parent() != _parent) {
        return;
    }
    const engine::Vector3 scale = _parent->LossyScale();
    // A flattened parent would send the text to infinity: leave it where it is until it regrows.
    constexpr float kTiny = 1e-6f;
    if (std::fabs(scale.x) < kTiny || std::fabs(scale.y) < kTiny || std::fabs(scale.z) < kTiny) {
        return;
    }
    GetTransform().SetLocalPosition(
        {_initialLocalPos.x / scale.x, _initialLocalPos.y / scale.y, _initialLocalPos.z / scale.z});
}

}  // namespace fendrel
