/*
 * Keeps the process-wide table of layer names and builds bit masks from layer indices or names.
 * Lookups by name scan the table, and SetLayerName() uses the same scan to keep a name from
 * standing for two layers.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

namespace {
// Built on first use, which also serves static initializers in other files. Layers left out here,
// such as 3, have an empty name.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::GetMask(std::initializer_list<int> layers) {
    int mask = 0;
    for (int layer : layers) {
        if (!IsValidLayer(layer)) {
            Log::Error("LayerMask::GetMask: layer {} is outside 0..31", layer);
            continue;
        }
        // Layers 0 and 5 give 1 | 32 = 33.
        mask |= Bit(layer);
    }
    return mask;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("LayerMask::GetMask: no layer is named '{}'", name);
            continue;
        }
        mask |= Bit(layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // The function returns a reference, so the fallback has to outlive the call.
    static const std::string empty;
    return IsValidLayer(layer) ? Names()[static_cast<size_t>(layer)] : empty;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (!IsValidLayer(layer)) {
        Log::Error("LayerMask::SetLayerName: layer {} is outside 0..31 (name '{}')", layer, name);
        return;
    }
    // Giving a layer the name it already has passes, and so does an empty name, which
    // NameToLayer() reports as -1; many layers can therefore be unnamed.
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask::SetLayerName: '{}' already names layer {}, not {}", name, existing, layer);
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
