#pragma once
// The project-wide asset manager: runs the queue of loading operations behind the loading screen
// and keeps one cached load per catalogue key.
//
// Loads: the first request of a key starts a load and caches its handle; later requests (also
// while it is still loading) share it. There is no count of users: the first release of a key
// releases it for all of them, and the next request starts a fresh load. A held load that failed
// is released and started again on the next request; a template without the requested component
// is released, so no request leaves a handle behind that nobody can release.
#include "engine/assets/AssetReference.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "game/Scripts/Services/AssetManagement/AssetLoadHandle.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetsProvider.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class GameObject;
}

namespace fendrel {

class LoadingScreen;

class AssetManager final : public engine::Component, public IAssetManager {
public:
    void Construct(IAssetsProvider& assetsProvider, engine::Container& diContainer);

    // Scene data (also authored, as "_loadingScreenReference"): the template of the loading screen.
    void SetLoadingScreenReference(engine::AssetReference reference) {
        _loadingScreenReference = std::move(reference);
    }
    const engine::AssetReference& LoadingScreenReference() const { return _loadingScreenReference; }

    ILoadingOperation* CurrentLoadingOperation() const override { return _currentLoadingOperation.get(); }
    void QueueLoadingOperation(std::shared_ptr<ILoadingOperation> loadingOperation) override;
    engine::Task<> LoadQueued(std::function<void()> onCompleted) override;

    engine::Task<engine::Prefab*> LoadGameObjectAsset(
        const engine::AssetReference& assetReference,
        engine::CancellationToken cancellationToken = {}) override;
    void UnloadAssetByReference(const engine::AssetReference& assetReference) override;

    using IAssetManager::LoadAsset;
    // Cached load by asset id (its own cache, released with UnloadAssetById).
    template <class T>
    engine::Task<T*> LoadAsset(std::string assetId) {
        engine::Task<engine::Prefab*> load = LoadGameObjectAssetById(assetId);
        engine::Prefab* prefab = co_await load;
        T* component = prefab != nullptr ? prefab->Template().GetComponent<T>() : nullptr;
        if (component == nullptr) {
            UnloadAssetById(assetId);
            throw std::runtime_error(MissingComponentMessage(typeid(T)));
        }
        co_return component;
    }
    void UnloadAssetById(const std::string& assetId);

    // The progress callback handed to every queued operation; the loading screen reads the
    // operations themselves.
    void OnProgress(float progress);

    // "Root/Parent/Name": the object's name preceded by each ancestor's.
    static std::string GetGameObjectPath(const engine::GameObject& object);

    // For tests and tools.
    size_t QueuedCount() const { return _loadingOperations.size(); }
    bool IsFirstLoading() const { return _isFirstLoading; }
    LoadingScreen* CurrentLoadingScreen() const { return _loadingScreen.Get(); }
    bool HoldsLoad(const std::string& key) const { return _asyncOperationHandlesReference.count(key) > 0; }

private:
    using HandleMap = std::unordered_map<std::string, std::shared_ptr<AssetLoadHandle>>;

    void Awake() override;
    engine::Task<> InitializeCatalogue();
    engine::Task<engine::Prefab*> LoadGameObjectAssetById(const std::string& assetId);
    engine::Task<engine::Prefab*> LoadCached(HandleMap& handles, std::string key,
                                             std::function<std::shared_ptr<AssetLoadHandle>()> start,
                                             engine::CancellationToken cancellationToken);
    void Release(HandleMap& handles, const std::string& key);

    engine::AssetReference _loadingScreenReference;
    IAssetsProvider* _assetsProvider = nullptr;
    engine::Container* _diContainer = nullptr;
    std::deque<std::shared_ptr<ILoadingOperation>> _loadingOperations;
    HandleMap _asyncOperationHandlesId;
    HandleMap _asyncOperationHandlesReference;
    engine::Ref<LoadingScreen> _loadingScreen;
    std::shared_ptr<ILoadingOperation> _currentLoadingOperation;
    bool _isFirstLoading = true;

    ENGINE_SETTINGS_FIELDS(AssetManager, _loadingScreenReference)
};

}  // namespace fendrel
