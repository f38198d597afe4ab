#include "game/LevelArt/FadeMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace fendrel {

float FadeMaterial::AlphaAt(float d, float start, float end) {
    if (d <= start) {
        return 1.0f;
    }
    // An end at the start would divide by zero: everything past it is faded out.
    if (end <= start) {
        return 0.0f;
    }
    return 1.0f - engine::Mathf::Clamp01((d - start) / (end - start));
}

void FadeMaterial::Start() {
    _renderer = GetComponent<engine::Renderer>();
    // Without a renderer every frame would fail the same way: report it once and stop.
    if (!_renderer) {
        engine::Log::Error("Renderer component not found on {}", GetGameObject().Name());
        SetEnabled(false);
        return;
    }
    const auto& material = _renderer->GetMaterial();
    if (material && material->Blend() == engine::BlendMode::Opaque) {
        material->SetBlendMode(engine::BlendMode::Alpha);
    }
}

void FadeMaterial::Update() {
    engine::Camera* main = engine::Camera::Main();
    if (!_renderer || main == nullptr) {
        return;
    }
    const auto& material = _renderer->GetMaterial();
    if (!material) {
        return;
    }
    const float d = engine::Vector3::Distance(GetTransform().Position(), main->GetTransform().Position());
    engine::Color color = material->MainColor();
    color.a = AlphaAt(d, fadeDistanceStart, fadeDistanceEnd);
    material->SetMainColor(color);
}

}  // namespace fendrel
