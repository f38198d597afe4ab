#pragma once
// A directional light (the sun): it shines along its object's forward axis. Lit materials take the
// brightest enabled light (the first of equals) and the ambient colour of RenderSettings.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RenderSystem;

enum class LightType : uint8_t { Directional };

class Light final : public Component {
public:
    LightType Type() const { return LightType::Directional; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity < 0.0f ? 0.0f : intensity; }

private:
    friend class RenderSystem;
    void OnEnable() override;
    void OnDisable() override;

    Color _color = Color::White();
    float _intensity = 1.0f;
    RenderSystem* _system = nullptr;
};

}  // namespace engine
