#pragma once
// The project-wide effect spawner. It is the parent of fresh effects, remembers every reference it
// loaded, and checks the effects that follow a target once per frame: an effect parented under a
// target that goes inactive is deactivated with it, and only a check from outside can send it back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/IAssetMemoryManager.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

#include <vector>

namespace fendrel {

class VfxSpawner final : public engine::Component, public IVfxSpawner, public IAssetMemoryManager {
public:
    void Construct(IPool& pool, IAssetManager& assetManager);

    engine::Task<VfxBase*> Spawn(const engine::AssetReference& assetReference,
                                 engine::Vector3 position) override;
    engine::Task<VfxBase*> Spawn(const engine::AssetReference& assetReference, engine::Vector3 position,
                                 engine::Vector3 vector, float scale = 1.0f) override;
    engine::Task<VfxBase*> Spawn(const engine::AssetReference& assetReference, engine::Vector3 position,
                                 engine::Quaternion rotation) override;
    engine::Task<VfxBase*> SpawnOnTarget(const engine::AssetReference& assetReference,
                                         engine::Transform& target, engine::Vector3 offset) override;

    engine::Task<> Load(engine::AssetReference assetReference) override;
    // The effect's idle instances stay pooled: the pool keeps its own hold of listed templates.
    void Unload(const engine::AssetReference& assetReference) override;

    // Releases the effect pools, then every reference loaded, in the order first loaded.
    void UnloadAssets() override;

    const std::vector<engine::AssetReference>& LoadedAssetReferences() const {
        return _loadedAssetReferences;
    }

private:
    enum class Form { Plain, Facing, OnTarget };

    // The reference is copied (its key is shared, so that costs no allocation): the spawn may wait
    // for its template after the caller's reference is gone.
    engine::Task<VfxBase*> SpawnEffect(engine::AssetReference assetReference, engine::Vector3 position,
                                       engine::Quaternion rotation, Form form, engine::Vector3 vector,
                                       float scale, engine::Ref<engine::Transform> target);

    static constexpr size_t kEffectChildren = 256;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    engine::Ref<IPool> _pool;
    IAssetManager* _assetManager = nullptr;
    std::vector<engine::AssetReference> _loadedAssetReferences;
    std::vector<engine::Ref<VfxBase>> _followingEffects;
};

}  // namespace fendrel
