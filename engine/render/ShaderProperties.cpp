/*
 * Maps property names to small integer ids and stores values under those ids. The Shader functions
 * turn a name into an id, fold aliases together and then read or write the current RenderSystem's
 * globals, while ShaderIds caches the ids of built-in names. PropertySet is a flat list searched
 * from the front, with at most one entry per id because both setters go through Slot.
 */
#include "engine/render/ShaderProperties.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <unordered_map>

namespace engine {

namespace {

// The two members mirror each other: names[id] is the text whose entry in ids is id. Entries are
// only ever added, so an id keeps its meaning.
struct NameTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

NameTable& Names() {
    // Never destroyed: ids are looked up from other statics' destructors too.
    static NameTable* table = new NameTable();
    return *table;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
    NameTable& t = Names();
    // Heterogeneous lookup needs C++20 transparent hashing; a temporary string is fine here,
    // callers on hot paths keep the id.
    std::string key(name);
    auto it = t.ids.find(key);
    if (it != t.ids.end()) {
        return it->second;
    }
    // The next id is the current number of names, taken before the push: the first name gets 0,
    // the second 1. Ids thus depend on the order of first use and should not be stored beyond the
    // run.
    const int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string unknown = "<unknown property>";
    const NameTable& t = Names();
    // The sign is tested before the cast, since -1, the id of an unset ShaderProperty, would turn
    // into a huge index.
    return id >= 0 && static_cast<size_t>(id) < t.names.size() ? t.names[static_cast<size_t>(id)] : unknown;
}

// Setters and getters both canonicalise the id, so a value set as "_BaseColor" is found again as
// "_Color".
void Shader::SetGlobalFloat(std::string_view name, float value) {
    RenderSystem::Current().Globals().SetFloat(CanonicalPropertyId(PropertyToID(name)), value);
}
void Shader::SetGlobalVector(std::string_view name, Vector4 value) {
    RenderSystem::Current().Globals().SetVector(CanonicalPropertyId(PropertyToID(name)), value);
}
void Shader::SetGlobalColor(std::string_view name, Color value) {
    RenderSystem::Current().Globals().SetColor(CanonicalPropertyId(PropertyToID(name)), value);
}
float Shader::GetGlobalFloat(std::string_view name) {
    const ShaderProperty* p = RenderSystem::Current().Globals().Find(CanonicalPropertyId(PropertyToID(name)));
    // The stored type is not checked: after SetGlobalVector with (2, 3, 4, 5) this returns 2.
    // Asking for a name not seen before also registers it and gives it an id.
    return p ? p->value.x : 0.0f;
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    const ShaderProperty* p = RenderSystem::Current().Globals().Find(CanonicalPropertyId(PropertyToID(name)));
    return p ? p->value : Vector4::Zero();
}
Color Shader::GetGlobalColor(std::string_view name) {
    const Vector4 v = GetGlobalVector(name);
    return {v.x, v.y, v.z, v.w};
}

// Each generated function looks its name up on the first call and keeps the id in a static, so
// later calls skip the string and the map.
#define ENGINE_SHADER_ID(fn, text)                        \
    int ShaderIds::fn() {                                 \
        static const int id = Shader::PropertyToID(text); \
        return id;                                        \
    }
ENGINE_SHADER_ID(Color, "_Color")
ENGINE_SHADER_ID(BaseColor, "_BaseColor")
ENGINE_SHADER_ID(MainTex, "_MainTex")
ENGINE_SHADER_ID(Fill, "_Fill")
ENGINE_SHADER_ID(EmptyColor, "_EmptyColor")
ENGINE_SHADER_ID(OutlineColor, "_OutlineColor")
ENGINE_SHADER_ID(OutlineWidth, "_OutlineWidth")
ENGINE_SHADER_ID(TopColor, "_TopColor")
ENGINE_SHADER_ID(HorizonColor, "_HorizonColor")
ENGINE_SHADER_ID(BottomColor, "_BottomColor")
ENGINE_SHADER_ID(Exponent, "_Exponent")
#undef ENGINE_SHADER_ID

int CanonicalPropertyId(int id) {
    // PropertySet does not do this itself: it stores whatever id it is given, so callers must
    // convert first or the two names end up in separate entries.
    return id == ShaderIds::BaseColor() ? ShaderIds::Color() : id;
}

// ---- PropertySet -----------------------------------------------------------------------------

const ShaderProperty* PropertySet::Find(int id) const {
    // A linear scan over the entries. The returned pointer goes into the vector, so it must not be
    // kept across a call that adds or removes properties.
    for (const ShaderProperty& p : _properties) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

// Finds the entry for an id or appends a blank one. The caller must fill in type and value at
// once, and must not hold the reference while adding another property.
ShaderProperty& PropertySet::Slot(int id) {
    for (ShaderProperty& p : _properties) {
        if (p.id == id) {
            return p;
        }
    }
    _properties.emplace_back();
    _properties.back().id = id;
    return _properties.back();
}

void PropertySet::Set(int id, ShaderPropertyType type, Vector4 value) {
    ShaderProperty& p = Slot(id);
    p.type = type;
    p.value = value;
    // The entry may have held a texture before; dropping it here releases this set's share in it.
    p.texture.reset();
}

void PropertySet::SetTexture(int id, std::shared_ptr<Texture> texture) {
    ShaderProperty& p = Slot(id);
    p.type = ShaderPropertyType::Texture;
    // Clears an earlier number or colour, so reading value from a texture entry gives zeros. A
    // null texture still leaves an entry behind; Remove is what takes it out.
    p.value = Vector4::Zero();
    p.texture = std::move(texture);
}

bool PropertySet::Remove(int id) {
    for (size_t i = 0; i < _properties.size(); ++i) {
        if (_properties[i].id == id) {
            // Later entries move down one place and keep their order.
            _properties.erase(_properties.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

}  // namespace engine
