#pragma once
// Feeds a sphere to the shaders: every frame its world position goes to the global vector
// "_Position" (w = 0) and its radius to the global float "_Radius". Development tooling can draw
// it as a red wire sphere.
#include "engine/core/Component.h"

namespace fendrel {

class SphereInteractor final : public engine::Component {
public:
    float radius = 1.0f;

    // Publishes the sphere at once (the per-frame step does the same).
    void Publish() const;
    // A red wire sphere of the radius, through the debug line drawer.
    void DrawGizmosSelected() const;

protected:
    void Update() override;
};

}  // namespace fendrel
