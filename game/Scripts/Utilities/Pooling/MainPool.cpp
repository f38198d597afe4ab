#include "game/Scripts/Utilities/Pooling/MainPool.h"

#include "engine/assets/Assets.h"
#include "engine/async/FrameAllocator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <exception>
#include <vector>

namespace fendrel {

using engine::Component;
using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr size_t kReservedCoroutineFrames = 256;

size_t ObjectsIn(const engine::Transform& root) {
    size_t count = 1;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        count += ObjectsIn(root.GetChild(i));
    }
    return count;
}
}  // namespace

void MainPool::Construct(engine::Container& diContainer, engine::Assets* assets) {
    _diContainer = &diContainer;
    _assets = assets;
}

void MainPool::Awake() {
    if (_poolingSettings == nullptr) {
        return;
    }
    for (const PoolSettings& settings : _poolingSettings->PoolsSettings()) {
        Component* original = ResolveTemplate(settings);
        if (original == nullptr) {
            continue;
        }
        // A template listed twice gets a second pool that takes the first one's place.
        Pool pool(&GetTransform(), original->GetGameObject().Name());
        for (int32_t i = 0; i < settings.InitialAmount(); ++i) {
            MakeInstance(*original, pool, Vector3::Zero(), Quaternion::Identity());
        }
        _pools.insert_or_assign(original, TemplatePool{engine::Ref<Component>(original), std::move(pool)});
    }
    // Every pooled body may be in flight at once: the physics world makes room for them now. The
    // instances run their routines and loads in bursts (a wall's coins, each flying on its own):
    // their coroutine frames are made now too, as many as the busiest level's burst with room
    // to spare.
    engine::PhysicsWorld::Current().ReserveBodies(_pooledColliders);
    engine::ReserveCoroutineFrames(kReservedCoroutineFrames);
}

Component* MainPool::GetPooled(Component& originalPrefab, const Vector3& position, const Quaternion& rotation,
                               engine::Transform* parent) {
    if (!IsAlive()) {
        return nullptr;
    }
    Pool* pool = FindPool(&originalPrefab);
    if (pool == nullptr) {
        pool = &CreatePool(originalPrefab);
    }
    if (pool->Components.empty()) {
        MakeInstance(originalPrefab, *pool, position, rotation);
        if (pool->Components.empty()) {
            return nullptr;  // the template could not be instantiated (logged)
        }
    }
    Component* instance = pool->Components.back().Get();
    pool->Components.pop_back();
    if (instance == nullptr) {
        // Destroyed while idle (for example with a scene it was lent to): replaced by a fresh one.
        MakeInstance(originalPrefab, *pool, Vector3::Zero(), Quaternion::Identity());
        if (pool->Components.empty()) {
            return nullptr;
        }
        instance = pool->Components.back().Get();
        pool->Components.pop_back();
    }
    auto* poolable = dynamic_cast<IPoolable*>(instance);
    poolable->_isPooledIdle = false;
    engine::Transform& transform = instance->GetTransform();
    if (parent != nullptr && transform.Parent() != parent &&
        parent->ChildCount() == parent->ChildCapacity()) {
        // The rest of this pool may follow under the same parent: a child list that must grow makes
        // room for all of them at once instead of growing step by step as they are lent.
        parent->ReserveChildren(parent->ChildCount() + 1 + pool->Components.size());
    }
    transform.SetParent(parent, true);
    transform.SetPositionAndRotation(position, rotation);
    poolable->SetOriginalPrefab(&originalPrefab);
    return instance;
}

void MainPool::ReturnPooled(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    auto* poolable = dynamic_cast<IPoolable*>(&component);
    if (poolable == nullptr) {
        engine::Log::Error("Error. {} returned to the pool is not poolable", component.Name());
        return;
    }
    if (poolable->IsPooledIdle()) {
        return;
    }
    component.GetGameObject().SetActive(false);
    if (!IsAlive()) {
        return;
    }
    Component* original = poolable->OriginalPrefab();
    if (!engine::IsAlive(original)) {
        // Without its template the instance can never be handed out again.
        engine::Log::Error("Error. {} returned to the pool has no template; it is destroyed",
                           component.Name());
        engine::Destroy(component.GetGameObject());
        return;
    }
    Pool* pool = FindPool(original);
    if (pool == nullptr) {
        pool = &CreatePool(*original);
    }
    component.GetTransform().SetParent(pool->Transform.Get(), true);
    pool->Components.emplace_back(&component);
    poolable->_isPooledIdle = true;
}

void MainPool::ReleasePooled(TemplateTest matches) {
    // Every matching pool goes: callers release all the templates they loaded right after this
    // call, and an idle instance left behind would outlive the asset it was made from.
    for (auto it = _pools.begin(); it != _pools.end();) {
        const Component* original = it->second.original.Get();
        if (original == nullptr || !matches(*original)) {
            ++it;
            continue;
        }
        Pool& pool = it->second.pool;
        while (!pool.Components.empty()) {
            if (Component* idle = pool.Components.back().Get()) {
                engine::Destroy(idle->GetGameObject());
            }
            pool.Components.pop_back();
        }
        if (engine::Transform* container = pool.Transform.Get()) {
            engine::Destroy(container->GetGameObject());
        }
        it = _pools.erase(it);
    }
}

void MainPool::Replenish() {
    if (_poolingSettings == nullptr) {
        return;
    }
    for (auto& [key, entry] : _pools) {
        Component* original = entry.original.Get();
        Pool& pool = entry.pool;
        if (original == nullptr || !pool.Transform) {
            continue;
        }
        int32_t target = 0;
        for (const PoolSettings& settings : _poolingSettings->PoolsSettings()) {
            if (ResolveTemplate(settings) == original) {
                target = settings.InitialAmount();
                break;
            }
        }
        const auto present = static_cast<int32_t>(pool.Transform->ChildCount());
        for (int32_t i = present; i < target; ++i) {
            MakeInstance(*original, pool, Vector3::Zero(), Quaternion::Identity());
        }
    }
}

size_t MainPool::IdleCount(const Component& originalPrefab) const {
    const auto it = _pools.find(&originalPrefab);
    if (it == _pools.end()) {
        return 0;
    }
    size_t count = 0;
    for (const auto& idle : it->second.pool.Components) {
        count += idle ? 1 : 0;
    }
    return count;
}

Pool& MainPool::CreatePool(Component& originalPrefab) {
    TemplatePool entry{engine::Ref<Component>(&originalPrefab),
                       Pool(&GetTransform(), originalPrefab.GetGameObject().Name())};
    return _pools.insert_or_assign(&originalPrefab, std::move(entry)).first->second.pool;
}

Pool* MainPool::FindPool(const Component* originalPrefab) {
    const auto it = _pools.find(originalPrefab);
    if (it == _pools.end()) {
        return nullptr;
    }
    if (!it->second.pool.Transform || !it->second.original) {
        // Its container went with something else, or the key's template is gone (and its address
        // may now name another): start the pool again.
        _pools.erase(it);
        return nullptr;
    }
    return &it->second.pool;
}

void MainPool::MakeInstance(Component& originalPrefab, Pool& pool, const Vector3& position,
                            const Quaternion& rotation) {
    if (_diContainer == nullptr) {
        engine::Log::Error("Error. MainPool makes {} before its container was injected",
                           originalPrefab.Name());
        return;
    }
    // An inactive template gives an inactive instance, so its injection runs before it is ever enabled.
    engine::GameObject& templateObject = originalPrefab.GetGameObject();
    const bool wasActive = templateObject.ActiveSelf();
    templateObject.SetActive(false);
    Component* made = nullptr;
    try {
        made = &_diContainer->InstantiatePrefab(static_cast<const Component&>(originalPrefab), position,
                                                rotation, pool.Transform.Get());
    } catch (const std::exception& error) {
        engine::Log::Error("Error. MainPool could not make {}: {}", originalPrefab.Name(), error.what());
    }
    templateObject.SetActive(wasActive);
    if (made == nullptr) {
        return;
    }
    auto* poolable = dynamic_cast<IPoolable*>(made);
    if (poolable == nullptr) {
        engine::Log::Error("Error. The template {} is not poolable", originalPrefab.Name());
        engine::Destroy(made->GetGameObject());
        return;
    }
    poolable->SetOriginalPrefab(&originalPrefab);
    poolable->_isPooledIdle = true;
    // What a first lending would otherwise do: the collision bodies made, the instance's own part.
    std::vector<engine::Collider*> colliders;
    made->GetGameObject().GetComponentsInChildren(colliders, true);
    for (engine::Collider* collider : colliders) {
        collider->PrepareBody();
    }
    _pooledColliders += colliders.size();
    _pooledObjects += ObjectsIn(made->GetTransform());
    poolable->WarmUp();
    pool.Components.emplace_back(made);
}

Component* MainPool::TemplateOf(const engine::Prefab& prefab) {
    for (const auto& component : prefab.Template().Components()) {
        if (dynamic_cast<IPoolable*>(component.get()) != nullptr) {
            return component.get();
        }
    }
    return nullptr;
}

Component* MainPool::ResolveTemplate(const PoolSettings& settings) const {
    const std::string& key = settings.OriginalPrefab().RuntimeKey();
    if (key.empty()) {
        engine::Log::Error("Error. A pool entry names no template");
        return nullptr;
    }
    if (_assets == nullptr || !_assets->IsOpen()) {
        engine::Log::Error("Error. The pool cannot load {}: no content is open", key);
        return nullptr;
    }
    try {
        const engine::Prefab* prefab = _assets->Load<engine::Prefab>(key);
        Component* original = prefab != nullptr ? TemplateOf(*prefab) : nullptr;
        if (original == nullptr) {
            engine::Log::Error("Error. The template {} has no poolable component", key);
        }
        return original;
    } catch (const std::exception& error) {
        engine::Log::Error("Error. The pool cannot load {}: {}", key, error.what());
        return nullptr;
    }
}

}  // namespace fendrel
