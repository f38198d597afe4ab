/*
 * Builds the sky material on the first request and hands out the same one afterwards.
 */
#include "game/Scripts/Game/ChapterSystem/SkyboxMaterial.h"

#include "engine/render/Material.h"

namespace fendrel {

const std::shared_ptr<engine::Material>& SkyboxMaterial::Material() const {
    if (!_material) {
        // Colours and exponent are applied only here, so changing the fields after the first call
        // does not alter the material.
        _material = engine::Material::Create(engine::ShaderKind::Sky, Key());
        _material->SetColor(engine::ShaderIds::TopColor(), _TopColor);
        _material->SetColor(engine::ShaderIds::HorizonColor(), _HorizonColor);
        _material->SetColor(engine::ShaderIds::BottomColor(), _BottomColor);
        _material->SetFloat(engine::ShaderIds::Exponent(), _Exponent);
    }
    return _material;
}

}  // namespace fendrel
