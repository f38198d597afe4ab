#pragma once
// The project-wide pool. Templates are the keys (the template component of a prefab, alive for
// the run); pools are made on first use for templates the settings do not list. Idle instances
// wait inactive under one container object per pool, children of this component's object.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/Pooling/Pool.h"
#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"

#include <unordered_map>
#include <vector>

namespace fendrel {

class MainPool final : public engine::Component, public IPool {
public:
    // Templates the settings name load through `assets`; without it only templates given directly pool.
    void Construct(engine::Container& diContainer, engine::Assets* assets = nullptr);

    // Both: the pool's lending and the component lookup of its own object.
    using engine::Component::GetComponent;
    using IPool::GetComponent;

    // Scene data: the settings whose templates are made ahead of time when the pool is created.
    void SetPoolingSettings(const PoolingSettings* poolingSettings) { _poolingSettings = poolingSettings; }

    void Replenish() override;
    size_t PooledObjectCount() const override { return _pooledObjects; }

    // Idle instances waiting for the template (for tests and tooling).
    size_t IdleCount(const engine::Component& originalPrefab) const;

protected:
    engine::Component* GetPooled(engine::Component& originalPrefab, const engine::Vector3& position,
                                 const engine::Quaternion& rotation, engine::Transform* parent) override;
    void ReturnPooled(engine::Component& component) override;
    void ReleasePooled(TemplateTest matches) override;

private:
    void Awake() override;

    Pool& CreatePool(engine::Component& originalPrefab);
    Pool* FindPool(const engine::Component* originalPrefab);
    // Makes one inactive, injected instance under the pool's container and pushes it.
    void MakeInstance(engine::Component& originalPrefab, Pool& pool, const engine::Vector3& position,
                      const engine::Quaternion& rotation);
    // The template component of a listed prefab: the first IPoolable component of its root.
    static engine::Component* TemplateOf(const engine::Prefab& prefab);
    engine::Component* ResolveTemplate(const PoolSettings& settings) const;

    // A pool with the template it serves, held weakly: a template that is gone no longer matches.
    struct TemplatePool {
        engine::Ref<engine::Component> original;
        Pool pool;
    };

    const PoolingSettings* _poolingSettings = nullptr;
    std::unordered_map<const engine::Component*, TemplatePool> _pools;
    engine::Container* _diContainer = nullptr;
    engine::Assets* _assets = nullptr;
    size_t _pooledColliders = 0;  // on the instances made so far
    size_t _pooledObjects = 0;    // in the instances made so far
};

}  // namespace fendrel
