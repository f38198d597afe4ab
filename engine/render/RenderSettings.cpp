/*
 * Reads and changes the sky and ambient light in the environment of the current RenderSystem. The
 * sky's ambient colour is stored, not computed on reading: SetSkybox and
 * DynamicGI::UpdateEnvironment refresh it, so the latter is needed after the sky material's
 * colours are edited in place.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
RenderEnvironment& Env() {
    return RenderSystem::Current().Environment();
}
}  // namespace

Color RenderEnvironment::Ambient() const {
    const Color c = mode == AmbientMode::Skybox ? skyAmbient : flatAmbient;
    // Intensity scales only the colour channels; alpha stays 1.
    return {c.r * ambientIntensity, c.g * ambientIntensity, c.b * ambientIntensity, 1.0f};
}

void RenderEnvironment::UpdateFromSky() {
    if (!skybox) {
        // Without a sky, the last computed ambient colour stays.
        return;
    }
    const Color top = skybox->GetColor(ShaderIds::TopColor());
    const Color horizon = skybox->GetColor(ShaderIds::HorizonColor());
    const Color bottom = skybox->GetColor(ShaderIds::BottomColor());
    skyAmbient = {(top.r + horizon.r + bottom.r) / 3.0f, (top.g + horizon.g + bottom.g) / 3.0f,
                  (top.b + horizon.b + bottom.b) / 3.0f, 1.0f};
}

const std::shared_ptr<Material>& RenderSettings::Skybox() {
    return Env().skybox;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) {
    // A null sky passes this check and removes the current one.
    if (sky && sky->Kind() != ShaderKind::Sky) {
        Log::Error("RenderSettings: material '{}' is a {} material, not a sky; the sky is unchanged",
                   sky->Name(), sky->ShaderName());
        return;
    }
    RenderEnvironment& env = Env();
    env.skybox = std::move(sky);
    // Must follow the assignment, since it reads the new sky from `env`.
    env.UpdateFromSky();
}

AmbientMode RenderSettings::GetAmbientMode() {
    return Env().mode;
}
void RenderSettings::SetAmbientMode(AmbientMode mode) {
    Env().mode = mode;
}
Color RenderSettings::AmbientLight() {
    return Env().Ambient();
}

void RenderSettings::SetAmbientLight(Color color) {
    RenderEnvironment& env = Env();
    env.flatAmbient = color;
    // Without this switch, the colour would have no effect in Skybox mode.
    env.mode = AmbientMode::Flat;
}

float RenderSettings::AmbientIntensity() {
    return Env().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity) {
    Env().ambientIntensity = Mathf::Max(intensity, 0.0f);
}

void DynamicGI::UpdateEnvironment() {
    Env().UpdateFromSky();
}

}  // namespace engine
