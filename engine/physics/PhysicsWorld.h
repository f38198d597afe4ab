#pragma once
// PhysicsWorld: the engine's collision world (one per Engine, engine.Service<PhysicsWorld>()),
// over Bullet's collision world without dynamics. It owns what colliders and rigidbodies register,
// the layer collision matrix and the query settings; game code reaches it through Physics.
//
// Each fixed step, after FixedUpdate: pending kinematic moves are applied, colliders whose
// transforms changed are moved (scale included), then trigger overlaps are found and their enter
// and exit events delivered: exits first, then enters, each in the order of the two colliders'
// instance ids. Events are buffered and each callback first re-checks that both colliders still
// exist (and, for an enter, are still in the world), so a callback may deactivate, destroy or pool
// either object. A change is a world matrix that differs from the one last synced: the
// transform's HasChanged flag stays the game's to read and reset.
//
// A step costs nothing for what did not move: each collider's body watches its transform and is
// queued for a sync when it (or an ancestor) moves, is re-parented or changes layer; a collider's
// rigidbody is found when the collider enters the world, is re-parented, or a rigidbody on its
// object or an ancestor comes or goes; only bodies with a rigidbody look for trigger pairs.
//
// Queries see colliders as of the last fixed step, collider changes (add, remove, reshape, trigger
// flag, attached rigidbody) at once; SyncTransforms() moves the colliders to their transforms'
// present pose and picks up layer changes. Queries never change the world and may run on worker
// threads (ray batches); every change waits for running batches first.
#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JobSystem.h"
#include "engine/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;
namespace detail {
struct BulletContext;
struct ColliderBody;
class TriggerTracker;
}  // namespace detail

class PhysicsWorld final : public IEngineService, public IEngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world (made on first use).
    static PhysicsWorld& Current();

    void OnPhase(EnginePhase phase) override;

    // Layer collision matrix (for trigger events); every pair collides until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::UseGlobal ? _queriesHitTriggers
                                                       : q == QueryTriggerInteraction::Collide;
    }

    void SyncTransforms();

    // Queries. Directions need not be normalised (a zero one hits nothing); an infinite distance
    // reaches the end of the world. Hits are ordered by distance, then by collider instance id.
    // Rays do not report colliders they start inside. Sphere casts do, at distance 0 with the
    // origin as point and minus the direction as normal.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) const;
    int RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers) const;
    void RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers) const;
    int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, RaycastHit* results, int capacity,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    void SphereCastAll(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& out,
                       float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    // Colliders touching or inside the sphere, in instance-id order, capped by capacity.
    int OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity, int layerMask,
                              QueryTriggerInteraction triggers);

    // Ray casts for one batch command range; thread-safe against other queries.
    void CastRayBatch(const struct RaycastCommand* commands, RaycastHit* results, int begin, int end,
                      int maxHits, bool globalHitTriggers) const;
    // The world waits for this job before its next change.
    void TrackQueryJob(JobHandle handle);
    void CompleteQueryJobs();

    int ColliderCount() const { return static_cast<int>(_bodies.size()); }

    // Room for `count` more bodies than the world holds now: the physics library's blocks for
    // them (broadphase proxies, tree nodes, the object list) are made now, so bodies entering
    // later, up to that many at once, allocate nothing.
    void ReserveBodies(size_t count);

private:
    friend class Collider;
    friend class Rigidbody;
    friend struct detail::ColliderBody;
    struct HitSink;

    void Step();
    void ShowInterpolatedPoses();
    void Add(Collider& collider);
    // notify false: no exit events (the collider is being torn down without its lifecycle).
    void Remove(Collider& collider, bool notify = true);
    void Reshape(Collider& collider);
    void TriggerFlagChanged(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);

    void SyncBody(detail::ColliderBody& body, bool force);
    void SyncChanged();
    void BodyChanged(detail::ColliderBody& body, uint8_t changes);
    void Unqueue(detail::ColliderBody& body);
    // The nearest rigidbody of this world on the collider's object or an ancestor, or null.
    Rigidbody* FindRigidbody(const Collider& collider) const;
    void SetRigidbody(detail::ColliderBody& body, Rigidbody* rb);
    void AttachColliders(const Transform& t);
    void FindTriggerPairs();
    int CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, bool hitTriggers,
                HitSink& sink) const;
    int CastSphere(Vector3 origin, float radius, Vector3 direction, float maxDistance, int layerMask,
                   bool hitTriggers, HitSink& sink);
    bool ClipToWorld(Vector3 origin, Vector3 direction, float inflate, float& length) const;

    Engine& _engine;
    std::unique_ptr<detail::BulletContext> _bullet;
    std::unique_ptr<detail::TriggerTracker> _triggers;
    std::vector<detail::ColliderBody*> _bodies;   // in the world, in no particular order
    std::vector<detail::ColliderBody*> _moving;   // those with a rigidbody, in no particular order
    std::vector<detail::ColliderBody*> _changed;  // those waiting for a sync, in order of change
    std::vector<Rigidbody*> _rigidbodies;
    std::array<uint32_t, 32> _layerCollides;  // bit j of entry i: layers i and j meet
    std::array<JobHandle, 16> _queryJobs{};
    size_t _queryJobCount = 0;
    bool _queriesHitTriggers = true;
};

}  // namespace engine
