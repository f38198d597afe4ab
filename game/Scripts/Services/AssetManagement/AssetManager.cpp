/*
 * Runs queued loading operations one after another behind a loading screen, and hands out
 * templates from two caches, one keyed by asset reference and one by asset id. Both caches go
 * through LoadCached and Release, which have the assets provider load and unload; the loading
 * screen's own template takes the reference path too. Construct must run before anything is
 * loaded, since the provider and the container come from there. The object can be destroyed while
 * a coroutine is suspended, so the longer ones guard their return with a Ref or the destroy token.
 */
#include "game/Scripts/Services/AssetManagement/AssetManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Scripts/UI/Screens/LoadingScreen.h"

#include <utility>
#include <vector>

namespace fendrel {

namespace {
const char* StatusName(AsyncOperationStatus status) {
    switch (status) {
        case AsyncOperationStatus::None:
            return "None";
        case AsyncOperationStatus::Succeeded:
            return "Succeeded";
        case AsyncOperationStatus::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enumerators; without it such a value would run off the
    // end of the function.
    return "Unknown";
}
}  // namespace

void AssetManager::Construct(IAssetsProvider& assetsProvider, engine::Container& diContainer) {
    _assetsProvider = &assetsProvider;
    _diContainer = &diContainer;
}

void AssetManager::Awake() {
    _loadingOperations.clear();
    // Nothing waits for it: loads that come first are served by the catalogue as it stands.
    InitializeCatalogue().Forget();
}

engine::Task<> AssetManager::InitializeCatalogue() {
    // Injection has to come before Awake, the one place that starts this coroutine.
    if (_assetsProvider == nullptr) {
        engine::Log::Error("Error. AssetManager is created before its services were injected");
        co_return;
    }
    const AsyncOperationStatus status = co_await _assetsProvider->InitializeAsync();
    if (status == AsyncOperationStatus::Failed) {
        engine::Log::Error("Error. The asset catalogue's initialisation failed");
    } else {
        engine::Log::Info("{}. The asset catalogue is initialised", StatusName(status));
    }
}

void AssetManager::QueueLoadingOperation(std::shared_ptr<ILoadingOperation> loadingOperation) {
    if (loadingOperation == nullptr) {
        engine::Log::Error("Error. AssetManager.QueueLoadingOperation loadingOperation is Null");
        return;
    }
    _loadingOperations.push_back(std::move(loadingOperation));
}

// Drains the queue with the loading screen up, then takes the screen down, releases its template
// and only then calls onCompleted. With an empty queue it returns at once: no screen is made and
// onCompleted is not called.
engine::Task<> AssetManager::LoadQueued(std::function<void()> onCompleted) {
    if (_loadingOperations.empty()) {
        co_return;
    }
    // The manager lives for the run, but a run may still be waiting when the engine shuts down.
    const engine::Ref<AssetManager> self(this);
    const engine::CancellationToken alive = DestroyCancellationToken();

    engine::Task<LoadingScreen*> screenLoad =
        IAssetManager::LoadAsset<LoadingScreen>(_loadingScreenReference);
    LoadingScreen* screenTemplate = co_await screenLoad;
    if (!self) {
        co_return;
    }
    // A child of this persistent object: it stays on screen while an operation replaces the scenes.
    LoadingScreen& screen = _diContainer->InstantiatePrefab(*screenTemplate, &GetTransform());
    _loadingScreen = &screen;
    screen.BeginUpdate(*this, _isFirstLoading);

    // The queue is read again on each pass, so an operation may queue another. With A and B queued
    // and A adding C while it loads, the order is A, B, C under one screen.
    while (!_loadingOperations.empty()) {
        // Set before Load starts, so CurrentLoadingOperation already names this operation while it
        // runs.
        _currentLoadingOperation = _loadingOperations.front();
        _loadingOperations.pop_front();
        // A second owner: the operation must outlive the wait even if the manager, and its member
        // with it, is destroyed meanwhile.
        const std::shared_ptr<ILoadingOperation> operation = _currentLoadingOperation;
        // The callback holds a Ref instead of a bare pointer, since an operation may report
        // progress after the manager is gone.
        engine::Task<> load = operation->Load([self](float progress) {
            if (AssetManager* manager = self.Get()) {
                manager->OnProgress(progress);
            }
        });
        co_await load;
        if (!self) {
            co_return;
        }
    }

    // The token ends this wait if the manager is destroyed meanwhile, which is why no check of
    // self follows.
    co_await engine::Tasks::Delay(10, engine::TimeKind::Realtime, alive);

    _loadingOperations.clear();
    // The Ref reads null if something else has already destroyed the screen.
    if (LoadingScreen* shown = _loadingScreen.Get()) {
        shown->Dispose();
        engine::Destroy(shown->GetGameObject());
    }
    _loadingScreen = engine::Ref<LoadingScreen>();
    _isFirstLoading = false;
    UnloadAssetByReference(_loadingScreenReference);

    if (onCompleted) {
        onCompleted();
    }
}

void AssetManager::OnProgress(float /*progress*/) {}

namespace {
// Wraps a template already at hand in a task, so both paths of LoadGameObjectAsset return the same
// type.
engine::Task<engine::Prefab*> Ready(engine::Prefab* prefab) {
    co_return prefab;
}
}  // namespace

engine::Task<engine::Prefab*> AssetManager::LoadGameObjectAsset(const engine::AssetReference& assetReference,
                                                                engine::CancellationToken cancellationToken) {
    // A template already loaded is served as it is, without making its loader: steady play asks for
    // the same few templates every frame, and a loader is an allocation.
    const auto held = _asyncOperationHandlesReference.find(assetReference.RuntimeKey());
    // A held failure is not served here; it falls through to LoadCached, which releases it and
    // loads again. The cancellation token plays no part on this short path.
    if (_assetsProvider != nullptr && held != _asyncOperationHandlesReference.end() &&
        held->second->IsDone() && held->second->Status() != AsyncOperationStatus::Failed) {
        return Ready(held->second->Result());
    }
    // LoadCached may call the lambda late, after a wait, so it captures the provider and a copy of
    // the reference, not the caller's argument.
    IAssetsProvider* provider = _assetsProvider;
    engine::AssetReference reference = assetReference;
    return LoadCached(
        _asyncOperationHandlesReference, reference.RuntimeKey(),
        [provider, reference] { return provider->LoadAssetGameObject(reference); },
        std::move(cancellationToken));
}

// This cache is separate from the one for references: an asset requested both ways has two
// handles, and each needs its own release.
engine::Task<engine::Prefab*> AssetManager::LoadGameObjectAssetById(const std::string& assetId) {
    IAssetsProvider* provider = _assetsProvider;
    return LoadCached(_asyncOperationHandlesId, assetId,
                      [provider, assetId] { return provider->LoadAssetGameObject(assetId); }, {});
}

// Finds or starts the load of a key, looking at the cache again after waiting on someone else's
// load. Say A starts a load and B joins it: on success B finds the finished handle and returns the
// same template. On failure A rethrows the error, while B finds the failed handle, releases it and
// starts afresh. The key is taken by value because the coroutine can outlive the caller's string.
engine::Task<engine::Prefab*> AssetManager::LoadCached(
    HandleMap& handles, std::string key, std::function<std::shared_ptr<AssetLoadHandle>()> start,
    engine::CancellationToken cancellationToken) {
    if (_assetsProvider == nullptr) {
        throw engine::AssetError("AssetManager is used before its services were injected");
    }
    const engine::Ref<AssetManager> self(this);
    for (;;) {
        auto held = handles.find(key);
        if (held == handles.end()) {
            std::shared_ptr<AssetLoadHandle> handle = start();
            // Stored before the first wait; otherwise a second request arriving meanwhile would
            // start a load of its own.
            handles.emplace(key, handle);
            engine::Task<> wait = AssetLoadHandle::WaitForCompletion(handle, cancellationToken);
            co_await wait;
            // The handles map belongs to the manager, so it must not be touched once the manager
            // is gone.
            if (!self) {
                throw engine::OperationCanceled();
            }
            // Checked before the status: a released load can still finish and read as Succeeded,
            // but its template is no longer this cache's to give out.
            if (!handle->IsValid()) {
                throw engine::AssetError("The load of '" + key + "' was released before it finished");
            }
            if (handle->Status() == AsyncOperationStatus::Failed) {
                // The failed load stays cached under its key until it is released or asked for again.
                std::rethrow_exception(handle->OperationException());
            }
            co_return handle->Result();
        }

        // Copied out of the map, because the entry may be erased during the wait and the iterator
        // would no longer be usable.
        const std::shared_ptr<AssetLoadHandle> handle = held->second;
        if (!handle->IsDone()) {
            engine::Task<> wait = AssetLoadHandle::WaitForCompletion(handle, cancellationToken);
            co_await wait;
            if (!self) {
                throw engine::OperationCanceled();
            }
            // Look again: the load may have been released or replaced meanwhile.
            continue;
        }
        if (handle->Status() == AsyncOperationStatus::Failed) {
            // Serving a held failure would fail every later request, and loading beside it would
            // leave a handle nobody releases: release it and load again in its place.
            Release(handles, key);
            continue;
        }
        co_return handle->Result();
    }
}

void AssetManager::UnloadAssetByReference(const engine::AssetReference& assetReference) {
    if (assetReference.AssetGUID().empty()) {
        engine::Log::Error("Error. AssetManager.UnloadAssetByReference assetReference is Null");
        return;
    }
    Release(_asyncOperationHandlesReference, assetReference.RuntimeKey());
}

void AssetManager::UnloadAssetById(const std::string& assetId) {
    Release(_asyncOperationHandlesId, assetId);
}

// Removes the entry and gives the load back to the provider. An unknown key does nothing, so
// releasing a key twice has no further effect.
void AssetManager::Release(HandleMap& handles, const std::string& key) {
    auto held = handles.find(key);
    if (held == handles.end() || !held->second->IsValid()) {
        return;
    }
    // The erase destroys the map's own pointer, so this copy keeps the handle alive for the
    // provider.
    const std::shared_ptr<AssetLoadHandle> handle = held->second;
    handles.erase(held);
    // The provider is set whenever an entry exists, since LoadCached throws before adding one
    // without it.
    _assetsProvider->UnloadAsset(handle);
}

// Climbs from the object to its root, then joins the names in reverse. A Button in a Panel in a
// Canvas is collected in that order and gives "Canvas/Panel/Button"; a root object gives its name
// alone, without a slash.
std::string AssetManager::GetGameObjectPath(const engine::GameObject& object) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        chain.push_back(t);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->GetGameObject().Name();
    }
    return path;
}

}  // namespace fendrel
