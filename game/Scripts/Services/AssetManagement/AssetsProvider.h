#pragma once
// The provider over the engine's asset service: built-in resources are the
// catalogue's resident assets, and catalogue loads are the service's counted loads (one reference
// per handle, given back when the handle is released).
#include "engine/assets/Assets.h"
#include "game/Scripts/Services/AssetManagement/IAssetsProvider.h"

namespace fendrel {

class AssetsProvider final : public IAssetsProvider {
public:
    using IAssetsProvider::Load;

    // Without the asset service (or with no content open) nothing loads.
    void Construct(engine::Assets* assets) { _assets = assets; }

    // Succeeded when the application has opened its content folder.
    engine::Task<AsyncOperationStatus> InitializeAsync() override;

    engine::Prefab* Load(const std::string& path) override;
    std::shared_ptr<AssetLoadHandle> LoadAssetGameObject(const std::string& assetId) override;
    std::shared_ptr<AssetLoadHandle> LoadAssetGameObject(
        const engine::AssetReference& assetReference) override;
    void UnloadAsset(const std::shared_ptr<AssetLoadHandle>& asyncOperationHandle) override;
    // The catalogue makes no instances here: templates are instantiated by their users.
    bool UnloadAssetInstance(engine::GameObject& instance) override;

protected:
    engine::SettingsAsset* LoadResource(const std::string& path) override;
    std::vector<engine::SettingsAsset*> LoadAllResources(const std::string& path) override;

private:
    engine::Assets* OpenAssets() const;

    engine::Assets* _assets = nullptr;
};

}  // namespace fendrel
