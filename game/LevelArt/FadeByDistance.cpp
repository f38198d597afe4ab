/*
 * Sets a material's alpha each frame from the distance between this object and a target. Start
 * resolves the renderer, material and target once, and _writesAlpha is the gate it leaves for
 * Update: it stays false unless all of them were found and the material has a colour property.
 */
#include "game/LevelArt/FadeByDistance.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <string>

namespace fendrel {

namespace {

constexpr const char* kFadeTargetName = "FadeTarget";

// Depth first, the node before its children, so the first match in hierarchy order wins. Children
// are searched whether active or not.
engine::Transform* FindByName(engine::Transform& node, const std::string& name) {
    if (node.GetGameObject().Name() == name) {
        return &node;
    }
    for (engine::Transform* child : node.Children()) {
        if (engine::Transform* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Only the roots are tested for being active; an inactive object under an active root can still be
// found.
engine::Transform* FindInScenes(const std::string& name) {
    for (const auto& scene : engine::Engine::Current().Scenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->ActiveInHierarchy()) {
                if (engine::Transform* found = FindByName(root->GetTransform(), name)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

// Builds the path from the leaf upwards, giving for example "/Level/Props/FadeTarget".
std::string PathOf(const engine::Transform& node) {
    std::string path = node.GetGameObject().Name();
    for (const engine::Transform* up = node.Parent(); up != nullptr; up = up->Parent()) {
        path = up->GetGameObject().Name() + "/" + path;
    }
    return "/" + path;
}

}  // namespace

float FadeByDistance::AlphaAt(float d, float min, float max) {
    // Equal distances would divide by zero below.
    if (max == min) {
        return 0.0f;
    }
    // With min 2 and max 10, d = 4 gives (4 - 10) / (2 - 10) = 0.75; d = 1 gives 1.125, clamped to
    // 1, and d = 12 gives -0.25, clamped to 0.
    return engine::Mathf::Clamp01((d - max) / (min - max));
}

void FadeByDistance::Start() {
    rend = GetComponent<engine::Renderer>();
    if (!rend) {
        engine::Log::Error("Renderer component not found on {}", GetGameObject().Name());
        SetEnabled(false);
        return;
    }
    material = rend->GetMaterial();
    const bool hasAlpha =
        material && (material->HasProperty("_Color") || material->HasProperty("_BaseColor"));
    // Only reported: the component stays enabled, but Update returns at its first test.
    if (!hasAlpha) {
        engine::Log::Error(
            "Material '{}' on {} does not support alpha changes. Use a material with transparency support.",
            material ? material->Name() : std::string(), GetGameObject().Name());
    }
    if (!targetObject) {
        if (engine::Transform* found = FindInScenes(kFadeTargetName)) {
            targetObject = found;
            engine::Log::Info("Found 'FadeTarget' at {}", PathOf(*found));
        } else if (engine::Camera* main = engine::Camera::Main()) {
            targetObject = &main->GetTransform();
        } else {
            engine::Log::Error("Target object, 'FadeTarget', or main camera not found");
            SetEnabled(false);
            return;
        }
    }
    // Set after the early returns above, so true also guarantees Update a material.
    _writesAlpha = hasAlpha;
    // The lit material fades through alpha blending: depth writes off, drawn back to front.
    if (_writesAlpha && material->Blend() == engine::BlendMode::Opaque) {
        material->SetBlendMode(engine::BlendMode::Alpha);
    }
}

void FadeByDistance::Update() {
    // The target is tested every frame because it can be destroyed after Start; the material then
    // keeps its last alpha.
    if (!_writesAlpha || !targetObject) {
        return;
    }
    const float d = engine::Vector3::Distance(GetTransform().Position(), targetObject->Position());
    const char* property = material->HasProperty("_Color") ? "_Color" : "_BaseColor";
    // Reads the current colour first, so only alpha changes and a tint set elsewhere is kept.
    engine::Color color = material->GetColor(property);
    color.a = AlphaAt(d, minDistance, maxDistance);
    material->SetColor(property, color);
}

}  // namespace fendrel
