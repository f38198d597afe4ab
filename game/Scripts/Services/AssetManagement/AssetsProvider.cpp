/*
 * Carries resource and template loads to the engine's asset service. Each load asks OpenAssets
 * first and reports a missing or closed service as null, an empty list, a Failed status or a
 * failed handle. Template loads run in the background and report through an AssetLoadHandle, which
 * the caller later passes to UnloadAsset.
 */
#include "game/Scripts/Services/AssetManagement/AssetsProvider.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/Prefab.h"

#include <exception>

namespace fendrel {

namespace {

// The arguments other than the service are taken by value, since nobody awaits this coroutine and
// it can outlive its caller's. For the same reason an exception goes into the handle, where
// waiters can find it.
engine::Task<> RunLoad(engine::Assets& assets, engine::AssetReference reference,
                       std::shared_ptr<AssetLoadHandle> handle) {
    try {
        engine::Task<engine::Prefab*> load = assets.LoadAsset<engine::Prefab>(reference);
        engine::Prefab* prefab = co_await load;
        handle->Succeed(prefab);
    } catch (...) {
        handle->Fail(std::current_exception());
    }
}

}  // namespace

// Checked on each use and not remembered, because the service's open state can change between
// calls.
engine::Assets* AssetsProvider::OpenAssets() const {
    return _assets != nullptr && _assets->IsOpen() ? _assets : nullptr;
}

engine::Task<AsyncOperationStatus> AssetsProvider::InitializeAsync() {
    co_return OpenAssets() != nullptr ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
}

engine::Prefab* AssetsProvider::Load(const std::string& path) {
    engine::Assets* assets = OpenAssets();
    if (assets == nullptr) {
        return nullptr;
    }
    try {
        return assets->Load<engine::Prefab>(path);
    } catch (const std::exception&) {
        // The asset service has logged what is missing; a resource that is not there reads null.
        return nullptr;
    }
}

engine::SettingsAsset* AssetsProvider::LoadResource(const std::string& path) {
    engine::Assets* assets = OpenAssets();
    if (assets == nullptr) {
        return nullptr;
    }
    try {
        return assets->Load<engine::SettingsAsset>(path);
    } catch (const std::exception&) {
        // A failed load reads the same as a closed service, so callers have a single null check to
        // make.
        return nullptr;
    }
}

std::vector<engine::SettingsAsset*> AssetsProvider::LoadAllResources(const std::string& path) {
    engine::Assets* assets = OpenAssets();
    if (assets == nullptr) {
        return {};
    }
    return assets->LoadAll<engine::SettingsAsset>(path);
}

std::shared_ptr<AssetLoadHandle> AssetsProvider::LoadAssetGameObject(const std::string& assetId) {
    return LoadAssetGameObject(engine::AssetReference(assetId));
}

std::shared_ptr<AssetLoadHandle> AssetsProvider::LoadAssetGameObject(
    const engine::AssetReference& assetReference) {
    auto handle = std::make_shared<AssetLoadHandle>(assetReference.RuntimeKey());
    engine::Assets* assets = OpenAssets();
    if (assets == nullptr) {
        // The handle comes back already failed instead of the call throwing, so callers meet this
        // error the same way as a failed load.
        handle->Fail(std::make_exception_ptr(
            engine::AssetError("No content is open to load '" + assetReference.RuntimeKey() + "' from")));
        return handle;
    }
    // The service counts a reference for every load of a key it has, whatever the load's outcome.
    handle->SetHoldsCatalogueReference(assets->GetCatalogue().Find(assetReference.RuntimeKey()) != nullptr);
    // Started after the reference flag is set, so a release during the load already knows whether
    // there is a reference to give back.
    RunLoad(*assets, assetReference, handle).Forget();
    return handle;
}

void AssetsProvider::UnloadAsset(const std::shared_ptr<AssetLoadHandle>& asyncOperationHandle) {
    if (asyncOperationHandle == nullptr || !asyncOperationHandle->IsValid()) {
        return;
    }
    // Done before the service is called: a second unload of the same handle stops at the check
    // above, and the reference is given back once.
    asyncOperationHandle->Invalidate();
    if (!asyncOperationHandle->HoldsCatalogueReference()) {
        return;
    }
    if (engine::Assets* assets = OpenAssets()) {
        assets->Release(engine::AssetReference(asyncOperationHandle->Key()));
    }
}

// No record of instances is kept here, so the instance is left untouched and the answer is always
// false.
bool AssetsProvider::UnloadAssetInstance(engine::GameObject& /*instance*/) {
    return false;
}

}  // namespace fendrel
