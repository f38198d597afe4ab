/*
 * Holds a material's render state and looks up its shader properties. A value set on the material
 * hides the default declared for its shader kind, and those defaults sit in tables shared by all
 * materials. Blend mode, depth writing and queue are linked: the last two follow the kind and
 * blend mode until they are set explicitly. The default materials are built on first use and
 * shared from then on.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <array>

namespace engine {

namespace {

uint32_t g_nextMaterialSerial = 1;

std::shared_ptr<Texture2D> MakeSoftDot() {
    constexpr int n = 64;
    auto t = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1, so the dot is symmetric: x 0 gives about -0.984 and x
            // 63 gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
            const float d = Mathf::Sqrt(dx * dx + dy * dy);
            // Opaque out to radius 0.6 and clear from 1.0. The smoothstep below softens the ramp
            // between: at 0.8, a is 0.5 and the alpha stays 0.5.
            const float a = Mathf::Clamp01((1.0f - d) * 2.5f);
            // Colour stays white even where alpha is 0, so filtering brings no dark fringe in at
            // the rim.
            t->SetPixel(x, y, Color(1, 1, 1, a * a * (3.0f - 2.0f * a)).ToRGBA8());
        }
    }
    t->SetName("SoftDot");
    t->Apply();
    return t;
}

std::vector<ShaderProperty> MakeDeclared(ShaderKind kind) {
    std::vector<ShaderProperty> d;
    auto color = [&](int id, Color c) {
        d.push_back({id, ShaderPropertyType::Color, {c.r, c.g, c.b, c.a}, nullptr});
    };
    auto number = [&](int id, float v) {
        d.push_back({id, ShaderPropertyType::Float, {v, 0, 0, 0}, nullptr});
    };
    auto texture = [&](int id, std::shared_ptr<Texture> t) {
        d.push_back({id, ShaderPropertyType::Texture, Vector4::Zero(), std::move(t)});
    };
    switch (kind) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
        case ShaderKind::Transparent:
        case ShaderKind::UI:
            color(ShaderIds::Color(), Color::White());
            texture(ShaderIds::MainTex(), Texture2D::White());
            number(ShaderIds::Fill(), 1.0f);
            color(ShaderIds::EmptyColor(), Color(0.2f, 0.2f, 0.2f, 1.0f));
            // Only these two kinds declare an outline; for the others the getters find one only if
            // it was set on the material.
            if (kind == ShaderKind::Unlit || kind == ShaderKind::UI) {
                color(ShaderIds::OutlineColor(), Color::Black());
                number(ShaderIds::OutlineWidth(), 0.0f);
            }
            break;
        case ShaderKind::Particle: {
            // Static, so the dot is generated once however often this case runs.
            static const std::shared_ptr<Texture2D> dot = MakeSoftDot();
            color(ShaderIds::Color(), Color::White());
            texture(ShaderIds::MainTex(), dot);
            break;
        }
        case ShaderKind::Sky:
            color(ShaderIds::TopColor(), Color(0.26f, 0.52f, 0.86f, 1.0f));
            color(ShaderIds::HorizonColor(), Color(0.75f, 0.87f, 0.96f, 1.0f));
            color(ShaderIds::BottomColor(), Color(0.36f, 0.40f, 0.45f, 1.0f));
            number(ShaderIds::Exponent(), 1.0f);
            break;
    }
    return d;
}

const std::vector<ShaderProperty>& Declared(ShaderKind kind) {
    // Indexed by the kind's numeric value, so this order must match the enum. A new kind needs an
    // entry here, a larger array and a case in MakeDeclared.
    static const std::array<std::vector<ShaderProperty>, 6> tables = {
        MakeDeclared(ShaderKind::Lit),         MakeDeclared(ShaderKind::Unlit),
        MakeDeclared(ShaderKind::Transparent), MakeDeclared(ShaderKind::Sky),
        MakeDeclared(ShaderKind::Particle),    MakeDeclared(ShaderKind::UI)};
    return tables[static_cast<size_t>(kind)];
}

}  // namespace

const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "Standard";
        case ShaderKind::Unlit:
            return "Unlit";
        case ShaderKind::Transparent:
            return "Transparent";
        case ShaderKind::Sky:
            return "Skybox/Gradient";
        case ShaderKind::Particle:
            return "Particles/Unlit";
        case ShaderKind::UI:
            return "UI/Default";
    }
    return "?";
}

Material::Material(ShaderKind kind, std::string name)
    : _name(std::move(name)), _serial(g_nextMaterialSerial++), _kind(kind) {
    ApplyKindDefaults();
}

std::shared_ptr<Material> Material::Create(ShaderKind kind, std::string name, Color color) {
    auto m = std::make_shared<Material>(kind, std::move(name));
    // Sky declares no main colour, so for it the colour argument is ignored.
    if (m->HasProperty(ShaderIds::Color())) {
        m->SetMainColor(color);
    }
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy needs a serial of its own, since serials tell materials apart.
    copy->_serial = g_nextMaterialSerial++;
    copy->_name = _name + " (Instance)";
    return copy;
}

// Drops explicit depth-write and queue choices along with blend and cull, but leaves the property
// values alone; those still hide the new kind's defaults.
void Material::SetKind(ShaderKind kind) {
    _kind = kind;
    _zWriteSet = false;
    _queueSet = false;
    ApplyKindDefaults();
}

void Material::ApplyKindDefaults() {
    switch (_kind) {
        case ShaderKind::Lit:
        case ShaderKind::Unlit:
            _blend = BlendMode::Opaque;
            _cull = CullMode::Back;
            break;
        case ShaderKind::Transparent:
            _blend = BlendMode::Alpha;
            _cull = CullMode::Back;
            break;
        case ShaderKind::Sky:
            _blend = BlendMode::Opaque;
            _cull = CullMode::Off;
            break;
        case ShaderKind::Particle:
        case ShaderKind::UI:
            _blend = BlendMode::Alpha;
            _cull = CullMode::Off;
            break;
    }
    // Overwrites depth writing and queue without looking at the explicit flags, which is why
    // SetKind clears them first. Lit ends up writing depth in Geometry, UI not writing it in
    // Transparent.
    _zWrite = _blend == BlendMode::Opaque && _kind != ShaderKind::Sky;
    _queue = _kind == ShaderKind::Sky      ? RenderQueue::Background
             : _blend == BlendMode::Opaque ? RenderQueue::Geometry
                                           : RenderQueue::Transparent;
}

// Switching an Unlit material to Alpha turns its depth writing off and moves it to Transparent,
// unless either was set by hand.
void Material::SetBlendMode(BlendMode mode) {
    _blend = mode;
    if (!_zWriteSet) {
        _zWrite = mode == BlendMode::Opaque && _kind != ShaderKind::Sky;
    }
    // The sky stays in Background whatever its blend mode.
    if (!_queueSet && _kind != ShaderKind::Sky) {
        _queue = mode == BlendMode::Opaque ? RenderQueue::Geometry : RenderQueue::Transparent;
    }
}

void Material::SetRenderQueue(int queue) {
    // A negative queue returns to the derived one and lets SetBlendMode move it again; 0 counts as
    // an explicit queue.
    if (queue < 0) {
        _queueSet = false;
        _queue = _kind == ShaderKind::Sky      ? RenderQueue::Background
                 : _blend == BlendMode::Opaque ? RenderQueue::Geometry
                                               : RenderQueue::Transparent;
        return;
    }
    _queue = queue;
    _queueSet = true;
}

int Material::PropertyId(std::string_view name) {
    return CanonicalPropertyId(Shader::PropertyToID(name));
}

const ShaderProperty* Material::Declared(int id) const {
    // Qualified because the plain name would find this member instead of the table function. The
    // returned pointer refers to a shared table, so it must stay read-only.
    for (const ShaderProperty& p : engine::Declared(_kind)) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

const ShaderProperty* Material::Lookup(int id) const {
    // Converted once here, so own values and declared defaults are searched with the same key.
    id = CanonicalPropertyId(id);
    const ShaderProperty* p = _properties.Find(id);
    return p ? p : Declared(id);
}

bool Material::HasProperty(int id) const {
    id = CanonicalPropertyId(id);
    return _properties.Has(id) || Declared(id) != nullptr;
}

float Material::GetFloat(int id) const {
    id = CanonicalPropertyId(id);
    const ShaderProperty* p = _properties.Find(id);
    p = p ? p : Declared(id);
    // Reads the first component whatever the property's type, so a declared colour gives its red.
    // An unknown property gives 0.
    return p ? p->value.x : 0.0f;
}

Color Material::GetColor(int id) const {
    const Vector4 v = GetVector(id);
    // GetVector returns zero for an unknown property as well as for a stored zero, so a second
    // lookup decides whether to return Color::Clear().
    const ShaderProperty* p = _properties.Find(CanonicalPropertyId(id));
    p = p ? p : Declared(CanonicalPropertyId(id));
    return p ? Color{v.x, v.y, v.z, v.w} : Color::Clear();
}

Vector4 Material::GetVector(int id) const {
    id = CanonicalPropertyId(id);
    const ShaderProperty* p = _properties.Find(id);
    p = p ? p : Declared(id);
    return p ? p->value : Vector4::Zero();
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    id = CanonicalPropertyId(id);
    const ShaderProperty* p = _properties.Find(id);
    p = p ? p : Declared(id);
    // Null for an unknown property, and also for a declared number or colour, which carries no
    // texture.
    return p ? p->texture : nullptr;
}

const std::shared_ptr<Texture>& Material::MainTexture() const {
    // Gives the returned reference something lasting to bind to when there is no main texture.
    // Otherwise it refers to the stored property, so copy the pointer before changing the
    // material.
    static const std::shared_ptr<Texture> none;
    const int id = ShaderIds::MainTex();
    const ShaderProperty* p = _properties.Find(id);
    p = p ? p : Declared(id);
    return p ? p->texture : none;
}

// One instance serves every caller, so a change to it shows wherever it is used; Clone gives a
// separate one.
const std::shared_ptr<Material>& Material::DefaultLit() {
    static const std::shared_ptr<Material> m = Create(ShaderKind::Lit, "Default-Lit");
    return m;
}

const std::shared_ptr<Material>& Material::DefaultParticle() {
    static const std::shared_ptr<Material> m = Create(ShaderKind::Particle, "Default-Particle");
    return m;
}

const std::shared_ptr<Material>& Material::DefaultLine() {
    static const std::shared_ptr<Material> m = [] {
        auto l = Create(ShaderKind::Particle, "Default-Line");
        // Replaces the soft dot that the Particle kind declares, which would fade a strip towards
        // its edges.
        l->SetMainTexture(Texture2D::White());
        return l;
    }();
    return m;
}

const std::shared_ptr<Material>& Material::DefaultText() {
    static const std::shared_ptr<Material> m = [] {
        auto t = Create(ShaderKind::Unlit, "Default-Text");
        // Also moves the text to the Transparent queue and stops its depth writes, since neither
        // was set explicitly.
        t->SetBlendMode(BlendMode::Alpha);
        // Lets text be seen from behind as well.
        t->SetCull(CullMode::Off);
        return t;
    }();
    return m;
}

}  // namespace engine
