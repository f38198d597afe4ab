#pragma once
// A gradient sky, authored as data: the colours of the engine's sky material. The material is made
// once, on first use, and shared by every mission that names this sky.
#include "engine/assets/SettingsAsset.h"
#include "engine/math/Color.h"

#include <memory>

namespace engine {
class Material;
}

namespace fendrel {

class SkyboxMaterial final : public engine::SettingsAsset {
public:
    const std::shared_ptr<engine::Material>& Material() const;

private:
    engine::Color _TopColor{0.26f, 0.52f, 0.86f, 1.0f};
    engine::Color _HorizonColor{0.75f, 0.87f, 0.96f, 1.0f};
    engine::Color _BottomColor{0.36f, 0.40f, 0.45f, 1.0f};
    float _Exponent = 1.0f;
    mutable std::shared_ptr<engine::Material> _material;
    ENGINE_SETTINGS_FIELDS(SkyboxMaterial, _TopColor, _HorizonColor, _BottomColor, _Exponent)
};

}  // namespace fendrel
