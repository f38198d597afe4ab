#pragma once
// Material: which built-in shader draws a surface, its named properties and how it blends.
//
// Shader kinds and the properties each declares (HasProperty is true for these, and for any
// property set on the material):
//   Lit          _Color (= _BaseColor), _MainTex, _Fill, _EmptyColor; lambert light plus ambient
//   Unlit        the same, flat colour; also _OutlineColor, _OutlineWidth for distance-field text
//   Transparent  as Lit, alpha-blended behind opaque geometry by default
//   Sky          _TopColor, _HorizonColor, _BottomColor, _Exponent: a vertical gradient
//   Particle     _Color, _MainTex (a soft dot by default); vertex colours carry each particle's
//   UI           _Color, _MainTex, _Fill, _EmptyColor, _OutlineColor, _OutlineWidth
// `_Fill` in 0..1 paints the part of a surface with uv.x above it in `_EmptyColor` (world bars).
//
// Blend modes: Opaque writes depth and sorts for batching (queue 2000); Alpha, Additive and
// Premultiplied draw after opaque geometry, back to front, without writing depth (queue 3000).
// Setting a blend mode moves the queue and the depth write with it unless they were set by hand.
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderProperties.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

enum class ShaderKind : uint8_t { Lit, Unlit, Transparent, Sky, Particle, UI };
enum class BlendMode : uint8_t { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode : uint8_t { Back, Front, Off };

const char* ShaderKindName(ShaderKind kind);

struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
    // Queues from here on sort back to front.
    static constexpr int FirstTransparent = 2501;
};

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Lit, std::string name = "Material");
    static std::shared_ptr<Material> Create(ShaderKind kind, std::string name, Color color = Color::White());
    // A copy under the name "<name> (Instance)": what a renderer's own material is.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Unique for the run; orders draws.
    uint32_t Serial() const { return _serial; }

    ShaderKind Kind() const { return _kind; }
    // Changing the kind resets blend mode, queue, depth write and culling to the kind's defaults.
    void SetKind(ShaderKind kind);
    // "Standard" for Lit, "Unlit", "Transparent", "Skybox/Gradient", "Particles/Unlit", "UI/Default".
    const char* ShaderName() const { return ShaderKindName(_kind); }

    bool HasProperty(std::string_view name) const { return HasProperty(PropertyId(name)); }
    bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float v) { SetFloat(PropertyId(name), v); }
    void SetFloat(int id, float v) { _properties.SetFloat(CanonicalPropertyId(id), v); }
    void SetColor(std::string_view name, Color c) { SetColor(PropertyId(name), c); }
    void SetColor(int id, Color c) { _properties.SetColor(CanonicalPropertyId(id), c); }
    void SetVector(std::string_view name, Vector4 v) { SetVector(PropertyId(name), v); }
    void SetVector(int id, Vector4 v) { _properties.SetVector(CanonicalPropertyId(id), v); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetTexture(PropertyId(name), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t) {
        _properties.SetTexture(CanonicalPropertyId(id), std::move(t));
    }

    // The set value, else the kind's default for a declared property, else 0 / clear / null.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyId(name)); }
    float GetFloat(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyId(name)); }
    Color GetColor(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyId(name)); }
    Vector4 GetVector(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(PropertyId(name)); }
    std::shared_ptr<Texture> GetTexture(int id) const;

    // The main colour, "_Color".
    Color MainColor() const { return GetColor(ShaderIds::Color()); }
    void SetMainColor(Color c) { SetColor(ShaderIds::Color(), c); }
    const std::shared_ptr<Texture>& MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(ShaderIds::MainTex(), std::move(t)); }

    BlendMode Blend() const { return _blend; }
    void SetBlendMode(BlendMode mode);
    bool ZWrite() const { return _zWrite; }
    void SetZWrite(bool write) {
        _zWrite = write;
        _zWriteSet = true;
    }
    CullMode Cull() const { return _cull; }
    void SetCull(CullMode cull) { _cull = cull; }
    int GetRenderQueue() const { return _queue; }
    // -1 returns to the queue the blend mode implies.
    void SetRenderQueue(int queue);
    bool IsTransparent() const { return _queue >= RenderQueue::FirstTransparent; }

    const PropertySet& Properties() const { return _properties; }
    // The set value, else the kind's declared default; null when neither.
    const ShaderProperty* Lookup(int id) const;

    // Built-in materials shared by renderers that are given none.
    static const std::shared_ptr<Material>& DefaultLit();
    static const std::shared_ptr<Material>& DefaultParticle();
    static const std::shared_ptr<Material>& DefaultLine();
    static const std::shared_ptr<Material>& DefaultText();

private:
    static int PropertyId(std::string_view name);
    const ShaderProperty* Declared(int id) const;
    void ApplyKindDefaults();

    std::string _name;
    uint32_t _serial;
    ShaderKind _kind;
    BlendMode _blend = BlendMode::Opaque;
    CullMode _cull = CullMode::Back;
    bool _zWrite = true;
    bool _zWriteSet = false;
    int _queue = RenderQueue::Geometry;
    bool _queueSet = false;
    PropertySet _properties;
};

}  // namespace engine
