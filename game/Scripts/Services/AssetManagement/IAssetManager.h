#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/di/Prefab.h"
#include "engine/di/TypeName.h"
#include "game/Scripts/Services/AssetManagement/ILoadingOperation.h"

#include <exception>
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
    // Runs the queued operations in order behind the loading screen, then calls onCompleted. An
    // empty queue ends at once, without a loading screen and without the callback.
    virtual engine::Task<> LoadQueued(std::function<void()> onCompleted) = 0;

    // Cached load of a template by reference: one load serves every caller of the key, and the
    // first UnloadAssetByReference of the key releases it for all of them. A failed load fails the
    // task; the token ends only the waiting.
    virtual engine::Task<engine::Prefab*> LoadGameObjectAsset(
        const engine::AssetReference& assetReference, engine::CancellationToken cancellationToken = {}) = 0;
    // An unset reference only logs "Error. AssetManager.UnloadAssetByReference assetReference is Null".
    virtual void UnloadAssetByReference(const engine::AssetReference& assetReference) = 0;

    // The T component of the loaded template's root. A template without one is released and the
    // task fails with "Object of type {0} is null on attempt to load it from addressables".
    template <class T>
    engine::Task<T*> LoadAsset(engine::AssetReference assetReference,
                               engine::CancellationToken cancellationToken = {}) {
        // Tasks are named before they are awaited: a temporary in an awaited call can be destroyed
        // twice by the compiler's coroutine lowering.
        engine::Task<engine::Prefab*> load =
            LoadGameObjectAsset(assetReference, std::move(cancellationToken));
        engine::Prefab* prefab = co_await load;
        T* component = prefab != nullptr ? prefab->Template().GetComponent<T>() : nullptr;
        if (component == nullptr) {
            UnloadAssetByReference(assetReference);
            throw std::runtime_error(MissingComponentMessage(typeid(T)));
        }
        co_return component;
    }

    // LoadAsset made ahead of the template's first use, which nothing waits on: a failure is
    // logged ("Error. The <what> <key> could not be loaded ahead: <why>") and gives null; the use
    // that needs the template meets the fault again.
    template <class T>
    engine::Task<T*> LoadAhead(engine::AssetReference assetReference, const char* what) {
        T* component = nullptr;
        std::string failure;
        try {
            engine::Task<T*> load = LoadAsset<T>(assetReference);
            component = co_await load;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!failure.empty()) {
            engine::Log::Error("Error. The {} {} could not be loaded ahead: {}", what,
                               assetReference.RuntimeKey(), failure);
        }
        co_return component;
    }

    static std::string MissingComponentMessage(const std::type_info& type) {
        return "Object of type " + engine::TypeName(type) +
               " is null on attempt to load it from addressables";
    }
};

}  // namespace fendrel
