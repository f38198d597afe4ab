#pragma once
// Fades its object's material by the distance to the main camera: opaque up to fadeDistanceStart,
// invisible from fadeDistanceEnd on. Placed on level art by hand; no code refers to it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace fendrel {

class FadeMaterial final : public engine::Component {
public:
    // Scene data.
    void SetFadeDistances(float start, float end) {
        fadeDistanceStart = start;
        fadeDistanceEnd = end;
    }

    // The alpha at distance d; 0 beyond a start equal to the end.
    static float AlphaAt(float d, float start, float end);

private:
    void Start() override;
    void Update() override;

    float fadeDistanceStart = 50.0f;
    float fadeDistanceEnd = 75.0f;
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace fendrel
