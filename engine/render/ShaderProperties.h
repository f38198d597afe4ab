#pragma once
// Named shader properties: a name maps to a process-wide id once (Shader::PropertyToID), and a
// PropertySet holds float, colour, vector and texture values by id. Materials, property blocks and
// the global parameters are all PropertySets; setting an existing property never allocates.
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

enum class ShaderPropertyType : uint8_t { Float, Color, Vector, Texture };

struct ShaderProperty {
    int id = -1;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 value;  // a float in x; a colour as r, g, b, a
    std::shared_ptr<Texture> texture;
};

// Ids of the properties the built-in shaders read. "_BaseColor" is another name of "_Color".
struct ShaderIds {
    static int Color();
    static int BaseColor();
    static int MainTex();
    static int Fill();
    static int EmptyColor();
    static int OutlineColor();
    static int OutlineWidth();
    static int TopColor();
    static int HorizonColor();
    static int BottomColor();
    static int Exponent();
};

class PropertySet {
public:
    const ShaderProperty* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void SetFloat(int id, float v) { Set(id, ShaderPropertyType::Float, {v, 0, 0, 0}); }
    void SetColor(int id, Color c) { Set(id, ShaderPropertyType::Color, {c.r, c.g, c.b, c.a}); }
    void SetVector(int id, Vector4 v) { Set(id, ShaderPropertyType::Vector, v); }
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    bool Remove(int id);
    void Clear() { _properties.clear(); }
    void Reserve(size_t count) { _properties.reserve(count); }
    bool Empty() const { return _properties.empty(); }
    size_t Size() const { return _properties.size(); }
    const std::vector<ShaderProperty>& All() const { return _properties; }

private:
    ShaderProperty& Slot(int id);
    void Set(int id, ShaderPropertyType type, Vector4 value);

    std::vector<ShaderProperty> _properties;
};

// "_BaseColor" reads and writes "_Color"; every other id is itself.
int CanonicalPropertyId(int id);

}  // namespace engine
