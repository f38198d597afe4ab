/*
 * Lets a property block be written and read by name. The named setters and getters turn the name
 * into a canonical id through Id and then work on one PropertySet, so a value set under an alias
 * is found under the property's main name too. Getters fall back to zero, clear or null when
 * nothing was set.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Must give the same canonical form as the overloads that take an id, or a value set one way would
// be missed the other.
int Id(std::string_view name) {
    return CanonicalPropertyId(Shader::PropertyToID(name));
}
}  // namespace

void MaterialPropertyBlock::SetFloat(std::string_view name, float v) {
    _properties.SetFloat(Id(name), v);
}
void MaterialPropertyBlock::SetColor(std::string_view name, Color c) {
    _properties.SetColor(Id(name), c);
}
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 v) {
    _properties.SetVector(Id(name), v);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
    _properties.SetTexture(Id(name), std::move(t));
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return _properties.Has(Id(name));
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    const ShaderProperty* p = _properties.Find(Id(name));
    return p ? p->value.x : 0.0f;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const ShaderProperty* p = _properties.Find(Id(name));
    return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::Clear();
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const ShaderProperty* p = _properties.Find(Id(name));
    return p ? p->value : Vector4::Zero();
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    const ShaderProperty* p = _properties.Find(Id(name));
    return p ? p->texture : nullptr;
}

// An empty block passes as well; a single other id is enough to fail.
bool MaterialPropertyBlock::OnlyInstanceProperties() const {
    const int color = ShaderIds::Color(), fill = ShaderIds::Fill();
    for (const ShaderProperty& p : _properties.All()) {
        if (p.id != color && p.id != fill) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
