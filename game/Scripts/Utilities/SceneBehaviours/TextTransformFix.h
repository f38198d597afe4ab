#pragma once
// Keeps a text's world offset from its parent constant whatever the parent's scale.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace fendrel {

class TextTransformFix final : public engine::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 _initialLocalPos;
    engine::Transform* _parent = nullptr;
};

}  // namespace fendrel
