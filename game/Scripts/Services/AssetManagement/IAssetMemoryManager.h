#pragma once

namespace fendrel {

// A component that loads templates through the asset manager, remembers the references it loaded
// and releases them here (most implementers call it when they are destroyed).
class IAssetMemoryManager {
public:
    virtual ~IAssetMemoryManager() = default;
    virtual void UnloadAssets() = 0;
};

}  // namespace fendrel
