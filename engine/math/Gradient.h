#pragma once
// Colour over a 0..1 parameter from separate colour keys (rgb) and alpha keys, blended linearly
// or held (Fixed: each key's colour covers the stretch up to and including its time). Content
// authors gradients as settings fields (engine/assets reads them).

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    // Opaque white, as a fresh gradient.
    Gradient() = default;
    // Keys are sorted by time (stable). No colour keys reads as white, no alpha keys as opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colorKeys = {{Color::White(), 0.0f}, {Color::White(), 1.0f}};
    std::vector<GradientAlphaKey> _alphaKeys = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace engine
