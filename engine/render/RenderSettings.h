#pragma once
// The scene-wide look of the current engine's renderer: the sky that cameras clearing to Skybox
// draw, and the ambient light of lit materials. In Skybox ambient mode (the default) the ambient
// colour is taken from the sky: the mean of its gradient colours, recomputed when the sky is set
// and by DynamicGI::UpdateEnvironment() after the sky material's colours change.
#include "engine/math/Color.h"

#include <memory>

namespace engine {

class Material;

enum class AmbientMode : uint8_t { Skybox, Flat };

class RenderSettings {
public:
    static const std::shared_ptr<Material>& Skybox();
    // A material of kind Sky (others are refused with an error); null removes the sky.
    static void SetSkybox(std::shared_ptr<Material> sky);

    static AmbientMode GetAmbientMode();
    static void SetAmbientMode(AmbientMode mode);
    // What lit materials receive: the flat colour or the sky's, times the intensity.
    static Color AmbientLight();
    // Sets the flat colour and switches to Flat mode.
    static void SetAmbientLight(Color color);
    static float AmbientIntensity();
    static void SetAmbientIntensity(float intensity);
};

class DynamicGI {
public:
    // Recomputes the sky's ambient colour from the current sky material.
    static void UpdateEnvironment();
};

}  // namespace engine
