/*
 * Turns a skill's asset reference into a live, initialised instance. A request records the
 * reference, waits for the template to load, then borrows an instance from the pool under the
 * given parent and wires it to the spawners, sound and camera. The recorded references are what
 * unloading later walks through, after the pooled instances are released. Construct has to run
 * before the first request, since without an asset manager or pool the result is null.
 */
#include "game/Scripts/Game/SkillSystem/SkillSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Game/SkillSystem/Skill.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <exception>

namespace fendrel {

void SkillSpawner::Construct(IPool& pool, ISkillInitializer& skillInitializer, ISaveLoadService&,
                             IAssetManager& assetManager, IProjectileSpawner& projectileSpawner,
                             IVfxSpawner& vfxSpawner, ISfxPlayer* sfxPlayer,
                             IFollowingCamera& followingCamera) {
    _pool = engine::Ref<IPool>(&pool);
    _skillInitializer = &skillInitializer;
    _assetManager = &assetManager;
    _projectileSpawner = &projectileSpawner;
    _vfxSpawner = &vfxSpawner;
    _sfxPlayer = sfxPlayer;
    _followingCamera = &followingCamera;
}

void SkillSpawner::Awake() {
    _loadedAssetReferences.reserve(8);
}

engine::Task<Skill*> SkillSpawner::GetSkill(engine::AssetReference assetReference,
                                            engine::Transform* parent) {
    // Loading suspends this coroutine, so both the spawner and the parent are held by Ref and
    // tested again afterwards.
    const engine::Ref<SkillSpawner> self(this);
    const engine::Ref<engine::Transform> parentRef(parent);
    // Recorded before the load starts, so a reference whose load fails or is cancelled is still
    // handed back on unload.
    RememberLoaded(_loadedAssetReferences, assetReference);
    if (_assetManager == nullptr) {
        co_return nullptr;
    }
    Skill* original = nullptr;
    try {
        engine::Task<Skill*> load = _assetManager->LoadAsset<Skill>(assetReference);
        original = co_await load;
    } catch (const engine::OperationCanceled&) {
        co_return nullptr;
    } catch (const std::exception& error) {
        engine::Log::Error("Error. The skill template '{}' could not be loaded: {}",
                           assetReference.RuntimeKey(), error.what());
        co_return nullptr;
    }
    // The parent (the aircraft's controller) or the scene may have gone while the template loaded:
    // nothing is taken from the pool then, so nothing is left lent without an owner.
    engine::Transform* target = parentRef.Get();
    if (original == nullptr || !self || target == nullptr || target->GetGameObject().IsDestroyQueued()) {
        co_return nullptr;
    }
    // Read only after the self check above, because a member access on a destroyed spawner would
    // be invalid.
    IPool* pool = _pool.Get();
    if (pool == nullptr) {
        co_return nullptr;
    }
    Skill* skill = pool->GetComponent(*original, target->Position(), target->Rotation(), target);
    if (skill == nullptr) {
        co_return nullptr;
    }
    // Dependencies are set before activation, so whatever runs when the object becomes active
    // already finds them.
    skill->Initialize(*pool, _vfxSpawner, _sfxPlayer, _projectileSpawner, _followingCamera);
    skill->GetGameObject().SetActive(true);
    // A reused instance may still carry a scale from its last use.
    skill->GetTransform().SetLocalScale(engine::Vector3::One());
    co_return skill;
}

void SkillSpawner::UnloadAssets() {
    if (IPool* pool = _pool.Get()) {
        // Instances go first, since they were made from the templates unloaded below.
        pool->ReleaseComponents<Skill>();
    }
    if (_assetManager != nullptr) {
        for (const engine::AssetReference& reference : _loadedAssetReferences) {
            _assetManager->UnloadAssetByReference(reference);
        }
    }
    // Emptying the list keeps a second call, such as the one on destruction, from unloading the
    // same references again.
    _loadedAssetReferences.clear();
}

void SkillSpawner::OnDestroy() {
    UnloadAssets();
}

}  // namespace fendrel
