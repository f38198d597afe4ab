#pragma once
// Layer masks: one bit per object layer (0..31). The engine names only the built-in layers
// (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"); a game registers its
// own names with SetLayerName before it looks them up.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer except "Ignore Raycast": the default of ray and sphere casts.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    static constexpr int Bit(int layer) { return IsValidLayer(layer) ? int(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) {
        return IsValidLayer(layer) && (static_cast<unsigned>(mask) >> layer & 1u) != 0;
    }

    // The mask of the given layer indices; an index outside 0..31 is reported and left out.
    static int GetMask(std::initializer_list<int> layers);
    // The mask of the given layer names; an unknown name is reported and left out.
    static int GetMask(std::initializer_list<std::string_view> layerNames);

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or invalid layer.
    static const std::string& LayerToName(int layer);
    // Names a layer for the whole process; an empty name clears it.
    static void SetLayerName(int layer, std::string name);

    constexpr operator int() const { return value; }
};

}  // namespace engine
