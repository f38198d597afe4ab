#pragma once
// Fades its object's material by the distance to a target: opaque within minDistance, invisible
// beyond maxDistance, linear between. The target is the editor's object, else the scene object
// named "FadeTarget", else the main camera. Placed on level art by hand; no code refers to it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace fendrel {

class FadeByDistance final : public engine::Component {
public:
    // Scene data.
    void SetDistances(float min, float max) {
        minDistance = min;
        maxDistance = max;
    }
    void SetTargetObject(engine::Transform* target) { targetObject = target; }

    // The alpha at distance d: 1 within min, 0 beyond max; 0 everywhere when the two are equal.
    static float AlphaAt(float d, float min, float max);

private:
    void Start() override;
    void Update() override;

    float minDistance = 2.0f;
    float maxDistance = 10.0f;
    engine::Ref<engine::Transform> targetObject;
    engine::Ref<engine::Renderer> rend;
    std::shared_ptr<engine::Material> material;
    bool _writesAlpha = false;
};

}  // namespace fendrel
