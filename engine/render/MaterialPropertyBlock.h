#pragma once
// Per-renderer overrides of material properties, copied into the renderer (SetPropertyBlock) so
// that many renderers can share one material, and one instanced draw, while each shows its own
// "_Color" or "_Fill". Overrides of other properties still work but draw that renderer on its own.
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderProperties.h"

#include <memory>
#include <string_view>

namespace engine {

class Texture;

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float v);
    void SetFloat(int id, float v) { _properties.SetFloat(CanonicalPropertyId(id), v); }
    void SetColor(std::string_view name, Color c);
    void SetColor(int id, Color c) { _properties.SetColor(CanonicalPropertyId(id), c); }
    void SetVector(std::string_view name, Vector4 v);
    void SetVector(int id, Vector4 v) { _properties.SetVector(CanonicalPropertyId(id), v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    void SetTexture(int id, std::shared_ptr<Texture> t) {
        _properties.SetTexture(CanonicalPropertyId(id), std::move(t));
    }

    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const { return _properties.Has(CanonicalPropertyId(id)); }
    // 0 / clear / zero / null when the block does not set it.
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    bool IsEmpty() const { return _properties.Empty(); }
    void Clear() { _properties.Clear(); }
    // Room for this many properties: a block whose values change every frame then never allocates,
    // neither when set nor when a renderer with the same room copies it in.
    void Reserve(size_t properties) { _properties.Reserve(properties); }
    // True when it sets nothing but the values instanced draws carry per object.
    bool OnlyInstanceProperties() const;

    const PropertySet& Properties() const { return _properties; }

private:
    PropertySet _properties;
};

}  // namespace engine
