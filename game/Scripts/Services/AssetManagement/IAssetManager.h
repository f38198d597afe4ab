#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/di/Prefab.h"
#include "engine/di/TypeName.h"
#include "game/Scripts/Services/AssetManagement/ILoadingOperation.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace fendrel {

// The queue of loading operations behind the loading screen, and the cached loads of templates.
class IAssetManager {
public:
    virtual ~IAssetManager() = default;
    // The operation the queue runs now, or ran last; null before the first run.
    virtual ILoadingOperation* CurrentLoadingOperation() const = 0;
    virtual void QueueLoadingOperation(std::shared_ptr<ILoadingOperation> loadingOperation) = 0;
    // Runs the queued operations in order behind the loading screen, then calls onCompleted.
    virtual engine::Task<> LoadQueued(std::function<void()> onCompleted) = 0;

    // Cached load of a template by reference: one load serves every caller of the key, and the
    // first UnloadAssetByReference of the key releases it for all of them.
    virtual engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference& assetReference,
                                                              engine::CancellationToken cancellationToken = {}) = 0;
    virtual void UnloadAssetByReference(const engine::AssetReference& assetReference) = 0;

    // The T component of the loaded template's root. A template without one is released and the
    // task fails with "Object of type {0} is null on attempt to load it from addressables".
    template <class T>
    engine::Task<T*> LoadAsset(engine::AssetReference assetReference, engine::CancellationToken cancellationToken = {}) {
        engine::Prefab* prefab = co_await LoadGameObjectAsset(assetReference, std::move(cancellationToken));
        T* component = prefab != nullptr ? prefab->Template().GetComponent<T>() : nullptr;
        if (component == nullptr) {
            UnloadAssetByReference(assetReference);
            throw std::runtime_error("Object of type " + engine::TypeName(typeid(T)) +
                                     " is null on attempt to load it from addressables");
        }
        co_return component;
    }
};

} // namespace fendrel
