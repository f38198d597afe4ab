#pragma once
// Shader-wide names and the global parameters: a value set here is seen by every shader that
// declares a uniform of that name, unless the material or the renderer's property block sets it
// ("_Position" and "_Radius" of an interaction sphere, for instance). Globals belong to the
// current engine's renderer.
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
    // The same id for the same name for the whole run (names are case-sensitive).
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value);
    // Zero when never set.
    static float GetGlobalFloat(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
};

}  // namespace engine
