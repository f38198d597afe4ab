#pragma once
#include "engine/assets/AssetReference.h"

#include <algorithm>
#include <vector>

namespace fendrel {

// A component that loads templates through the asset manager, remembers the references it loaded
// and releases them here (most implementers call it when they are destroyed).
class IAssetMemoryManager {
public:
    virtual ~IAssetMemoryManager() = default;
    virtual void UnloadAssets() = 0;
};

// Adds `reference` to the references a manager has loaded, once: each is released once.
inline void RememberLoaded(std::vector<engine::AssetReference>& loaded,
                           const engine::AssetReference& reference) {
    if (std::find(loaded.begin(), loaded.end(), reference) == loaded.end()) {
        loaded.push_back(reference);
    }
}

}  // namespace fendrel
