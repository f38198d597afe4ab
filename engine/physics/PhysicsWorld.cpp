/*
 * Mirrors the game's colliders in a Bullet collision world, answers ray, sphere and overlap
 * queries on it, and finds trigger overlaps after each fixed step's moves. Add() gives a collider
 * its place in the broadphase; later transform changes merely queue its body, and SyncBody()
 * copies pose, layer and shape over at the next step or SyncTransforms(). Queries walk the
 * broadphase tree and gather results in a HitSink or an ordered buffer. Ray batches may read this
 * state from worker threads without a lock, so code that changes it calls CompleteQueryJobs()
 * first.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletBody.h"
#include "engine/physics/detail/TriggerTracker.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

using detail::BodyOf;
using detail::ColliderBody;
using detail::FromBt;
using detail::ToBt;

namespace {

// The last lookup of Current(), kept as a pair. The world's destructor clears both, so a new
// engine at the same address cannot be handed a dead world.
Engine* g_cachedEngine = nullptr;
PhysicsWorld* g_cachedWorld = nullptr;

// Directions shorter than this have none.
constexpr float kMinDirection = 1e-5f;
// Casts shorter than this only test where they start.
constexpr float kMinLength = 1e-6f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Tests the layer and trigger flag copied into the body, not the live ones: a change of layer
// counts once the body has been synced.
bool Accepts(const ColliderBody& body, int layerMask, bool hitTriggers) {
    return LayerMask::Contains(layerMask, body.layer) && (hitTriggers || !body.isTrigger);
}

RaycastHit MakeHit(const ColliderBody& body, Vector3 point, Vector3 normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = body.collider;
    hit.rigidbody = body.rigidbody;
    // With an attached rigidbody the hit names the rigidbody's transform, which may be an ancestor
    // of the collider's own; hit.collider still tells which part was struck.
    hit.transform = body.rigidbody ? &body.rigidbody->GetTransform() : &body.collider->GetTransform();
    return hit;
}

// Equal distances are ordered by instance id, so sorted hits do not depend on the order in which
// the tree was walked. Two colliders hit at distance 3 with ids 7 and 12 come out as 7, 12.
bool HitLess(const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) {
        return x.distance < y.distance;
    }
    return x.collider->InstanceId() < y.collider->InstanceId();
}

// Each thread keeps its own traversal stack, so ray casts can run on workers side by side.
btAlignedObjectArray<const btDbvtNode*>& RayStack() {
    thread_local btAlignedObjectArray<const btDbvtNode*> stack;
    return stack;
}

template <class Visit>
struct LeafVisitor final : btDbvt::ICollide {
    explicit LeafVisitor(Visit& v) : visit(v) {}
    void Process(const btDbvtNode* leaf) override {
        // A leaf carries its broadphase proxy, the proxy its collision object, and BodyOf() leads
        // from there to our body.
        visit(*BodyOf(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject));
    }
    Visit& visit;
};

// Every leaf whose box the segment from..to (its boxes grown by the extents) crosses.
template <class Visit>
void TraverseSegment(const btDbvtBroadphase& bp, const btVector3& from, const btVector3& to,
                     const btVector3& extentMin, const btVector3& extentMax, Visit&& visit) {
    // The two ends must differ, as a zero vector has no direction to normalize; CastRay() returns
    // early for lengths under kMinLength.
    btVector3 dir = to - from;
    dir.normalize();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        // An axis the segment does not move along gets a huge inverse in place of a division by
        // zero.
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < 0;
    }
    // As dir has unit length, this is the segment's length, the farthest the walk looks.
    const btScalar lambdaMax = dir.dot(to - from);
    LeafVisitor<std::remove_reference_t<Visit>> visitor(visit);
    auto& stack = RayStack();
    // Bullet's broadphase spreads its leaves over two trees, for recently moved and for settled
    // objects, so both are searched.
    for (const btDbvt& set : bp.m_sets) {
        set.rayTestInternal(set.m_root, from, to, inverse, signs, lambdaMax, extentMin, extentMax, stack,
                            visitor);
    }
}

// The world's lists of bodies: each body keeps its place in a list (slot) for removal in O(1).
void Enlist(std::vector<ColliderBody*>& list, ColliderBody& body, int ColliderBody::*slot) {
    body.*slot = static_cast<int>(list.size());
    list.push_back(&body);
}

// Fills the gap with the last body: taking B out of A, B, C, D gives A, D, C with D's slot set to
// 1. The order of a list is therefore not stable.
void Delist(std::vector<ColliderBody*>& list, ColliderBody& body, int ColliderBody::*slot) {
    ColliderBody* last = list.back();
    list[static_cast<size_t>(body.*slot)] = last;
    last->*slot = body.*slot;
    list.pop_back();
    // Comes last because the body may itself be the last one, in which case the line above the pop
    // has just written its slot.
    body.*slot = -1;
}

template <class Visit>
struct AabbVisitor final : btBroadphaseAabbCallback {
    explicit AabbVisitor(Visit& v) : visit(v) {}
    bool process(const btBroadphaseProxy* proxy) override {
        visit(*BodyOf(proxy->m_clientObject));
        return true;
    }
    Visit& visit;
};

// Visits bodies whose broadphase box meets the given box. That box is looser than the shape, so
// callers still need an exact test.
template <class Visit>
void TraverseBox(btDbvtBroadphase& bp, const btVector3& min, const btVector3& max, Visit&& visit) {
    AabbVisitor<std::remove_reference_t<Visit>> visitor(visit);
    bp.aabbTest(min, max, visitor);
}

}  // namespace

// Collects hits nearest first: the best `capacity` into a buffer, or every one into a vector.
struct PhysicsWorld::HitSink {
    // In buffer mode the capacity must be at least 1, because Add() and Limit() read the last
    // entry of a full buffer; the queries return early for 0.
    RaycastHit* buffer = nullptr;
    int capacity = 0;
    int count = 0;
    std::vector<RaycastHit>* all = nullptr;

    void Add(const RaycastHit& hit) {
        if (all != nullptr) {
            all->push_back(hit);
            return;
        }
        // A full buffer turns away a hit that does not come before its last entry.
        if (count == capacity && !HitLess(hit, buffer[count - 1])) {
            return;
        }
        // Insertion from the back: with capacity 2 and distances 3 and 7 held, a hit at 5 starts
        // at the last place, overwrites 7 and stops behind 3. With room left, 7 would move up one
        // place.
        int i = count < capacity ? count++ : count - 1;
        for (; i > 0 && HitLess(hit, buffer[i - 1]); --i) {
            buffer[i] = buffer[i - 1];
        }
        buffer[i] = hit;
    }
    // Hits farther than this cannot make the list any more.
    float Limit() const {
        // A buffer that still has room, or the vector, accepts hits at any distance.
        return all == nullptr && count == capacity ? buffer[count - 1].distance : Mathf::Infinity;
    }
    int Finish() {
        if (all != nullptr) {
            // Only the vector needs sorting, since Add() keeps the buffer in order.
            std::sort(all->begin(), all->end(), HitLess);
            return static_cast<int>(all->size());
        }
        return count;
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : _engine(engine),
      _bullet(std::make_unique<detail::BulletContext>()),
      _triggers(std::make_unique<detail::TriggerTracker>()) {
    detail::EnsurePhysicsHeap();
    // All bits set: at the start every layer meets every other, itself included.
    _layerCollides.fill(0xffffffffu);
    _bodies.reserve(256);
    _moving.reserve(64);
    _changed.reserve(256);
    _rigidbodies.reserve(64);
    // One frame uses three phases: Input puts interpolated bodies back to their physics pose,
    // FixedAfterUpdate steps, and AfterFixedSteps shows poses in between.
    _engine.RegisterSystem(EnginePhase::FixedAfterUpdate, this);
    _engine.RegisterSystem(EnginePhase::Input, this);
    _engine.RegisterSystem(EnginePhase::AfterFixedSteps, this);
}

PhysicsWorld::~PhysicsWorld() {
    // Jobs still running read the bodies and trees that are about to go.
    CompleteQueryJobs();
    // Scenes are gone before services, so this is only a safety net: no events any more.
    for (ColliderBody* body : _bodies) {
        _bullet->world.removeCollisionObject(&body->object);
        body->collider->GetTransform().RemoveWatcher(*body);
        // The lists die with the world, so the indices are just reset rather than each body being
        // delisted. Left as they were, they would make a later world believe that the body is
        // already in its lists.
        body->index = body->movingIndex = body->changedIndex = -1;
        body->rigidbody = nullptr;
        body->world = nullptr;
        body->collider->_world = nullptr;
    }
    for (Rigidbody* rb : _rigidbodies) {
        rb->_world = nullptr;
    }
    _engine.UnregisterSystem(this);
    if (g_cachedWorld == this) {
        g_cachedWorld = nullptr;
        g_cachedEngine = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    Engine& engine = Engine::Current();
    // Looks the service up again when another engine has become current or the cached world has
    // been destroyed.
    if (g_cachedEngine != &engine || g_cachedWorld == nullptr) {
        g_cachedWorld = &engine.Service<PhysicsWorld>();
        g_cachedEngine = &engine;
    }
    return *g_cachedWorld;
}

void PhysicsWorld::OnPhase(EnginePhase phase) {
    if (phase == EnginePhase::FixedAfterUpdate) {
        Step();
    } else if (phase == EnginePhase::Input) {
        // Before the frame's fixed steps, interpolated bodies go back to where physics left them.
        for (Rigidbody* rb : _rigidbodies) {
            if (rb->_interpolation == RigidbodyInterpolation::Interpolate) {
                rb->RestorePhysicsPose();
            }
        }
    } else if (phase == EnginePhase::AfterFixedSteps) {
        ShowInterpolatedPoses();
    }
}

void PhysicsWorld::ShowInterpolatedPoses() {
    const TimeState& time = _engine.GetTime();
    const double step = time.fixedDeltaTime;
    // The part of a fixed step that has passed since the last one: time 1.005, fixedTime 1.0 and a
    // step of 0.02 give 0.25. The clamp holds it within 0..1, and a step of zero gives 1.
    const float alpha =
        step > 0.0 ? static_cast<float>(std::clamp((time.time - time.fixedTime) / step, 0.0, 1.0)) : 1.0f;
    for (Rigidbody* rb : _rigidbodies) {
        if (rb->_interpolation == RigidbodyInterpolation::Interpolate) {
            rb->ShowInterpolatedPose(alpha);
        }
    }
}

// ---- layers ----------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must both be within 0..31", a, b);
        return;
    }
    // Both rows are written so that LayersCollide() gives the same answer in either order: for
    // layers 3 and 8, bit 8 of row 3 and bit 3 of row 8. Queries do not read the matrix, so
    // running query jobs need not finish first.
    if (ignore) {
        _layerCollides[static_cast<size_t>(a)] &= ~(1u << b);
        _layerCollides[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        _layerCollides[static_cast<size_t>(a)] |= 1u << b;
        _layerCollides[static_cast<size_t>(b)] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!LayerMask::IsValidLayer(a) || !LayerMask::IsValidLayer(b)) {
        Log::Error("GetIgnoreLayerCollision: layers {} and {} must both be within 0..31", a, b);
        return false;
    }
    return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // No range check here: both layers must be within 0..31, or the row index and the shift are
    // invalid.
    return (_layerCollides[static_cast<size_t>(a)] >> b & 1u) != 0;
}

// ---- membership ------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    // The collider must not be in the world yet, since a second entry would list its body twice.
    CompleteQueryJobs();
    collider.PrepareBody();
    ColliderBody& body = *collider._body;
    body.id = collider.InstanceId();
    body.world = this;
    // Runs before the object enters Bullet, which needs its shape and place to compute a box. The
    // forced sync also replaces what a body kept from an earlier stay may still hold.
    SyncBody(body, true);
    // Group and mask have all bits set, so Bullet filters nothing; layers are judged by Accepts()
    // and LayersCollide().
    _bullet->world.addCollisionObject(&body.object, -1, -1);
    _bullet->world.updateSingleAabb(&body.object);
    Enlist(_bodies, body, &ColliderBody::index);
    collider._world = this;
    SetRigidbody(body, FindRigidbody(collider));
    // Watching starts last, because TransformChanged() goes through body.world and BodyChanged()
    // uses the lists.
    collider.GetTransform().AddWatcher(body);
}

void PhysicsWorld::ReserveBodies(size_t count) {
    CompleteQueryJobs();
    // Stand-ins that collide with nothing enter and leave again; what they took stays recycled.
    btSphereShape shape(0.5f);
    std::vector<std::unique_ptr<btCollisionObject>> standIns;
    standIns.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto& object = standIns.emplace_back(std::make_unique<btCollisionObject>());
        object->setCollisionShape(&shape);
        // Group and mask 0 match no other object.
        _bullet->world.addCollisionObject(object.get(), 0, 0);
    }
    for (auto it = standIns.rbegin(); it != standIns.rend(); ++it) {
        _bullet->world.removeCollisionObject(it->get());
    }
}

void PhysicsWorld::Remove(Collider& collider, bool notify) {
    CompleteQueryJobs();
    ColliderBody& body = *collider._body;
    _bullet->world.removeCollisionObject(&body.object);
    // The watcher goes before body.world is cleared, or a transform change could reach a body
    // without a world.
    collider.GetTransform().RemoveWatcher(body);
    // A body left in the queue would be synced by SyncChanged() after it had gone.
    Unqueue(body);
    SetRigidbody(body, nullptr);
    body.world = nullptr;
    Delist(_bodies, body, &ColliderBody::index);
    collider._world = nullptr;
    // Last: the exits run game code, which may add this collider again.
    _triggers->Removed(body, notify);
}

void PhysicsWorld::Reshape(Collider& collider) {
    CompleteQueryJobs();
    // Forced, because a new shape parameter leaves the matrix as it was and SyncBody() would
    // otherwise return early.
    SyncBody(*collider._body, true);
}

void PhysicsWorld::TriggerFlagChanged(Collider& collider) {
    CompleteQueryJobs();
    // Copied at once, so the next query already sees it; overlaps are judged by the new flag at
    // the next step.
    collider._body->isTrigger = collider._isTrigger;
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    CompleteQueryJobs();
    // Set before the colliders are attached, since FindRigidbody() accepts only rigidbodies whose
    // _world is this one.
    rb._world = this;
    _rigidbodies.push_back(&rb);
    // Colliders on its object and below may now be attached to it instead.
    AttachColliders(rb.GetTransform());
}

// Walks the whole subtree and looks up the nearest rigidbody afresh for each collider in this
// world. Colliders below a nested rigidbody therefore stay with that one.
void PhysicsWorld::AttachColliders(const Transform& t) {
    for (const auto& c : t.GetGameObject().Components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get());
            collider != nullptr && collider->_world == this) {
            SetRigidbody(*collider->_body, FindRigidbody(*collider));
        }
    }
    for (const Transform* child : t.Children()) {
        AttachColliders(*child);
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    CompleteQueryJobs();
    _rigidbodies.erase(std::remove(_rigidbodies.begin(), _rigidbodies.end(), &rb), _rigidbodies.end());
    // Cleared before the loop, so FindRigidbody() passes over this rigidbody and goes on up the
    // hierarchy.
    rb._world = nullptr;
    // Its colliders fall to the next rigidbody up, if any. Backwards: a body that loses its
    // rigidbody is swapped out with one already seen.
    for (size_t i = _moving.size(); i-- > 0;) {
        if (i < _moving.size() && _moving[i]->rigidbody == &rb) {
            ColliderBody& body = *_moving[i];
            // When an ancestor has a rigidbody the body keeps its place in _moving and only its
            // pointer changes; otherwise it leaves the list.
            SetRigidbody(body, FindRigidbody(*body.collider));
        }
    }
}

// Membership (the rigidbody's world pointer) rather than its flags decides, so one that is leaving
// is already out.
Rigidbody* PhysicsWorld::FindRigidbody(const Collider& collider) const {
    // Starts at the collider's own object and climbs, so the nearest rigidbody wins.
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb != nullptr && rb->_world == this) {
                return rb;
            }
        }
    }
    return nullptr;
}

// Keeps the rule that _moving holds just the bodies with a rigidbody, which FindTriggerPairs()
// relies on. While a body is in the world, change its rigidbody through here and not by writing
// the field.
void PhysicsWorld::SetRigidbody(ColliderBody& body, Rigidbody* rb) {
    if (rb != nullptr && body.movingIndex < 0) {
        Enlist(_moving, body, &ColliderBody::movingIndex);
    } else if (rb == nullptr && body.movingIndex >= 0) {
        Delist(_moving, body, &ColliderBody::movingIndex);
    }
    body.rigidbody = rb;
}

// ---- changes ---------------------------------------------------------------------------------

void ColliderBody::TransformChanged(uint8_t what) {
    // world is set here, because a body is watched only between Add() and Remove().
    world->BodyChanged(*this, what);
}

void PhysicsWorld::BodyChanged(ColliderBody& body, uint8_t changes) {
    // A new parent can mean another rigidbody. That is settled at once rather than at the next
    // sync, and after the query jobs, which copy body.rigidbody into their hits.
    if ((changes & TransformWatcher::kParent) != 0) {
        // Reading the new ancestors is safe inside the change: they are in place already.
        CompleteQueryJobs();
        SetRigidbody(body, FindRigidbody(*body.collider));
    }
    // The body is queued once however often it changes before the next sync. Bullet is not touched
    // here, so plain moves do not have to wait for query jobs.
    if (body.changedIndex < 0) {
        Enlist(_changed, body, &ColliderBody::changedIndex);
    }
}

void PhysicsWorld::Unqueue(ColliderBody& body) {
    if (body.changedIndex >= 0) {
        Delist(_changed, body, &ColliderBody::changedIndex);
    }
}

void PhysicsWorld::SyncChanged() {
    for (ColliderBody* body : _changed) {
        // Resets the index by hand and clears the list afterwards, which is cheaper than delisting
        // one by one. SyncBody() must not queue bodies, as that would change the list under this
        // loop.
        body->changedIndex = -1;
        SyncBody(*body, false);
    }
    _changed.clear();
}

// ---- step ------------------------------------------------------------------------------------

void PhysicsWorld::SyncBody(ColliderBody& body, bool force) {
    Collider& c = *body.collider;
    // Layer and trigger flag are refreshed before the early return, so they are taken over even
    // when the pose is unchanged.
    body.layer = c.GetGameObject().Layer();
    body.isTrigger = c._isTrigger;
    const Transform& t = c.GetTransform();
    const Matrix4x4& m = t.LocalToWorldMatrix();
    if (!force && body.synced && m == body.matrix) {
        return;
    }
    body.matrix = m;
    body.synced = true;
    const Vector3 lossy = t.LossyScale();
    // A mirrored object has negative scale, but a shape's size cannot be negative: (-2, 1, 1) is
    // used as (2, 1, 1).
    const Vector3 scale(std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z));
    const ColliderShape shape = c.Shape();
    // Only a new scale or a forced sync rebuilds the Bullet shape; moving and turning just place
    // it anew.
    if (force || scale != body.scale) {
        body.scale = scale;
        body.Rebuild(shape, scale);
    }
    // The centre goes through the full matrix, scale included: centre (0, 1, 0) on an unrotated
    // object at (5, 0, 0) with scale 2 lands at (5, 2, 0). The rotation is passed apart, as a
    // Bullet transform carries no scale.
    body.Place(m.MultiplyPoint3x4(shape.center), t.Rotation());
    // During Add() the object has no broadphase proxy yet, so there is no box to update.
    if (body.object.getBroadphaseHandle() != nullptr) {
        _bullet->world.updateSingleAabb(&body.object);
    }
}

void PhysicsWorld::SyncTransforms() {
    // The jobs must end before the bodies they are testing move. This sync raises no trigger
    // events; overlaps wait for the next Step().
    CompleteQueryJobs();
    SyncChanged();
}

void PhysicsWorld::Step() {
    CompleteQueryJobs();
    // Moves come first: the colliders they shift are queued through BodyChanged() and picked up by
    // SyncChanged() below. An index stays usable if the list changes size meanwhile, where an
    // iterator would not.
    for (size_t i = 0; i < _rigidbodies.size(); ++i) {
        _rigidbodies[i]->ApplyPendingMove();
    }
    // Recorded after all moves, so that the pose is the one this step ends with.
    for (Rigidbody* rb : _rigidbodies) {
        if (rb->_interpolation == RigidbodyInterpolation::Interpolate) {
            rb->RecordPhysicsPose();
        }
    }
    SyncChanged();
    FindTriggerPairs();
    _triggers->Commit();
    // Last, because callbacks are game code that may add or remove colliders; by now none of the
    // loops over the world's lists is running.
    _triggers->Dispatch();
}

void PhysicsWorld::FindTriggerPairs() {
    std::vector<detail::TriggerPair>& pairs = _triggers->Next();
    // Every reported pair has a rigidbody on one side, so only bodies with one need to look.
    for (ColliderBody* self : _moving) {
        // Members of _moving are in the world, so they have a proxy with an up-to-date box.
        const btBroadphaseProxy* proxy = self->object.getBroadphaseHandle();
        TraverseBox(_bullet->broadphase, proxy->m_aabbMin, proxy->m_aabbMax, [&](ColliderBody& other) {
            if (&other == self || other.rigidbody == self->rigidbody) {
                return;  // itself, or another part of the same body
            }
            if (!self->isTrigger && !other.isTrigger) {
                return;
            }
            if (!LayersCollide(self->layer, other.layer)) {
                return;
            }
            // When both sides have a rigidbody, both passes meet the pair and the lower id reports
            // it. With ids 4 and 9, the pass of 9 stops here and that of 4 goes on; if 4 has no
            // rigidbody, 9 reports it.
            if (other.rigidbody != nullptr && other.id < self->id) {
                return;  // the other body's own pass reports this pair
            }
            // The exact shape test is the costliest, so it comes after the cheap filters.
            if (!detail::ShapesOverlap(*_bullet, *self, other)) {
                return;
            }
            // The lower id goes first, so a pair looks the same whichever side found it.
            if (self->id < other.id) {
                pairs.push_back({self->id, other.id, self, &other});
            } else {
                pairs.push_back({other.id, self->id, &other, self});
            }
        });
    }
}

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::ClipToWorld(Vector3 origin, Vector3 dir, float inflate, float& length) const {
    // Cuts length down to where the ray leaves the box around all bodies, or returns false when it
    // misses that box or the world is empty. The start is not moved, so distances still count from
    // the origin.
    const btDbvtBroadphase& bp = _bullet->broadphase;
    bool any = false;
    btVector3 lo, hi;
    for (const btDbvt& set : bp.m_sets) {
        if (set.m_root == nullptr) {
            continue;
        }
        if (!any) {
            lo = set.m_root->volume.Mins();
            hi = set.m_root->volume.Maxs();
            any = true;
        } else {
            lo.setMin(set.m_root->volume.Mins());
            hi.setMax(set.m_root->volume.Maxs());
        }
    }
    if (!any) {
        return false;
    }
    // Beyond the world's box there is nothing to hit; a finite segment also keeps Bullet's maths
    // precise when the caller asks for an infinite distance.
    float enter = 0.f, exit = length;
    for (int i = 0; i < 3; ++i) {
        const float o = origin[i], d = dir[i];
        // The box is grown by the cast's radius and one unit more, so that a surface right at its
        // edge is not cut off.
        const float a = lo[i] - inflate - 1.f, b = hi[i] + inflate + 1.f;
        // A ray that runs along this slab never crosses its sides: it is either between them all
        // the way or misses.
        if (std::abs(d) < 1e-12f) {
            if (o < a || o > b) {
                return false;
            }
            continue;
        }
        // Distances at which the ray crosses the two sides. For a world box of 0..20 on x, no
        // radius, origin -10 and direction +x, the sides lie at -1 and 21, so the ray enters at 9
        // and an infinite length becomes 31.
        float t0 = (a - o) / d, t1 = (b - o) / d;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    length = exit;
    return true;
}

int PhysicsWorld::CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                          bool hitTriggers, HitSink& sink) const {
    // Changes nothing in the world and uses a traversal stack of its own thread, so batches can
    // run it on several workers at once.
    const float m = direction.Magnitude();
    // Written as a negation so that a NaN distance, which compares false with everything, is
    // turned away too.
    if (m <= kMinDirection || !(maxDistance > 0.f)) {
        return sink.Finish();
    }
    const Vector3 dir = direction / m;
    float length = maxDistance;
    if (!ClipToWorld(origin, dir, 0.f, length) || length < kMinLength) {
        return sink.Finish();
    }
    struct RayResult final : btCollisionWorld::RayResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
            // Bullet reports a fraction of the segment: 0.25 of a length of 40 is a distance of
            // 10.
            const float distance = r.m_hitFraction * length;
            sink->Add(MakeHit(*BodyOf(r.m_collisionObject), origin + dir * distance,
                              FromBt(r.m_hitNormalLocal), distance));
            // Once the sink is full, hits beyond its farthest entry are of no use, so Bullet need
            // not look past it. With one entry at 10 on a length of 40 the fraction becomes 0.25;
            // while there is room it stays 1.
            m_closestHitFraction = std::min(1.f, sink->Limit() / length);
            return m_closestHitFraction;
        }
        HitSink* sink;
        Vector3 origin, dir;
        float length;
    } result;
    result.sink = &sink;
    result.origin = origin;
    result.dir = dir;
    result.length = length;
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
    from.setOrigin(ToBt(origin));
    to.setOrigin(ToBt(origin + dir * length));
    // A ray has no thickness, so the boxes are not grown.
    const btVector3 zero(0, 0, 0);
    TraverseSegment(
        _bullet->broadphase, from.getOrigin(), to.getOrigin(), zero, zero, [&](ColliderBody& body) {
            // A fraction of 0 means that the sink is full of hits at the origin itself, which
            // nothing can beat.
            if (!Accepts(body, layerMask, hitTriggers) || result.m_closestHitFraction <= 0.f) {
                return;
            }
            // The sub-simplex cast is exact on (margin-free) boxes but millimetres off on curved
            // surfaces, where the GJK cast is exact; the GJK cast misses boxes without a margin.
            result.m_flags = body.type == ColliderShapeType::Box
                                 ? 0u
                                 : unsigned(btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest);
            btCollisionObjectWrapper wrap(nullptr, body.object.getCollisionShape(), &body.object,
                                          body.object.getWorldTransform(), -1, -1);
            btCollisionWorld::rayTestSingleInternal(from, to, &wrap, result);
        });
    return sink.Finish();
}

int PhysicsWorld::CastSphere(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                             int layerMask, bool hitTriggers, HitSink& sink) {
    // Unlike CastRay() this sets the radius on a sphere shape shared by all sphere casts, so it
    // must not run on two threads at once.
    const float m = direction.Magnitude();
    const Vector3 dir = m > kMinDirection ? direction / m : Vector3::Zero();
    // Without a usable direction the cast becomes a test of the start position alone.
    float length = m > kMinDirection ? maxDistance : 0.f;
    // Up merely stands in for a missing direction; with length 0 this asks whether the start lies
    // within the padded world box.
    if (!ClipToWorld(origin, m > kMinDirection ? dir : Vector3::Up(), radius, length)) {
        return sink.Finish();
    }
    detail::BulletContext& bullet = *_bullet;
    bullet.castSphere.setUnscaledRadius(radius);
    btTransform from = btTransform::getIdentity();
    from.setOrigin(ToBt(origin));
    const btVector3 startMin = ToBt(origin) - btVector3(radius, radius, radius);
    const btVector3 startMax = ToBt(origin) + btVector3(radius, radius, radius);
    // Bullet's sweep does not report what the sphere starts in: those are found here, at distance 0.
    auto startsInsideFn = [&](ColliderBody& body) {
        const btBroadphaseProxy* p = body.object.getBroadphaseHandle();
        // The cheap box test spares most far bodies the exact one.
        if (!TestAabbAgainstAabb2(startMin, startMax, p->m_aabbMin, p->m_aabbMax) ||
            !body.TouchesSphere(from.getOrigin(), radius)) {
            return false;
        }
        sink.Add(MakeHit(body, origin, -dir, 0.f));
        return true;
    };
    if (length < kMinLength) {
        TraverseBox(bullet.broadphase, startMin, startMax, [&](ColliderBody& body) {
            if (Accepts(body, layerMask, hitTriggers)) {
                startsInsideFn(body);
            }
        });
        return sink.Finish();
    }
    struct SweepResult final : btCollisionWorld::ConvexResultCallback {
        // Bullet asks this before it sweeps against a body. One that the sphere starts in is
        // recorded here and then refused, so that it is not swept and reported again.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            ColliderBody& body = *BodyOf(proxy->m_clientObject);
            if (!Accepts(body, layerMask, hitTriggers)) {
                return false;
            }
            if ((*startsInside)(body)) {
                // The callback is const in Bullet's interface, but result itself is not a const
                // object, so the cast is allowed.
                const_cast<SweepResult*>(this)->Narrow();
                return false;
            }
            return true;
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
            // The distance is how far the sphere's centre travels, not how far the contact point
            // is: a sphere of radius 1 meets a wall 10 units ahead at distance 9.
            sink->Add(MakeHit(*BodyOf(r.m_hitCollisionObject), FromBt(r.m_hitPointLocal),
                              FromBt(r.m_hitNormalLocal), r.m_hitFraction * length));
            Narrow();
            return m_closestHitFraction;
        }
        // Limits further sweeps to what can still enter the sink; when it is full of start
        // overlaps this becomes 0.
        void Narrow() { m_closestHitFraction = std::min(1.f, sink->Limit() / length); }
        HitSink* sink;
        decltype(startsInsideFn)* startsInside;
        int layerMask;
        bool hitTriggers;
        float length;
    } result;
    result.sink = &sink;
    result.startsInside = &startsInsideFn;
    result.layerMask = layerMask;
    result.hitTriggers = hitTriggers;
    result.length = length;
    btTransform to = from;
    to.setOrigin(ToBt(origin + dir * length));
    bullet.world.convexSweepTest(&bullet.castSphere, from, to, result);
    return sink.Finish();
}

namespace {
bool CheckCast(const char* query, Vector3 origin, Vector3 direction, float maxDistance) {
    if (!Finite(origin) || !Finite(direction)) {
        Log::Error("{}: origin {} and direction {} must be finite", query, origin.ToString(),
                   direction.ToString());
        return false;
    }
    // Infinity passes, as ClipToWorld() makes it finite; NaN needs its own test because it is not
    // less than zero.
    if (std::isnan(maxDistance) || maxDistance < 0.f) {
        Log::Error("{}: maxDistance {} must be zero or more", query, maxDistance);
        return false;
    }
    return true;
}
bool CheckRadius(const char* query, float radius) {
    // The negated comparison also catches NaN. A radius of 0 is accepted.
    if (!(radius >= 0.f) || !std::isfinite(radius)) {
        Log::Error("{}: radius {} must be zero or more", query, radius);
        return false;
    }
    return true;
}
bool CheckBuffer(const char* query, const void* results, int capacity) {
    // A null buffer is fine with capacity 0; the queries then return 0 without an error.
    if (capacity < 0 || (capacity > 0 && results == nullptr)) {
        Log::Error("{}: a buffer of capacity {} at {} cannot take results", query, capacity, results);
        return false;
    }
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) const {
    if (!CheckCast("Raycast", origin, direction, maxDistance)) {
        return false;
    }
    // The cast writes to a local, so the caller may pass null and an existing hit is left alone
    // when nothing is found.
    RaycastHit nearest;
    HitSink sink{&nearest, 1};
    const bool found = CastRay(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), sink) > 0;
    if (found && hit != nullptr) {
        *hit = nearest;
    }
    return found;
}

int PhysicsWorld::RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity,
                                  float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    if (!CheckCast("RaycastNonAlloc", origin, direction, maxDistance) ||
        !CheckBuffer("RaycastNonAlloc", results, capacity) || capacity == 0) {
        return 0;
    }
    HitSink sink{results, capacity};
    return CastRay(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), sink);
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& out,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) const {
    // Cleared before the checks, so a rejected call leaves no results of an earlier one.
    out.clear();
    if (!CheckCast("RaycastAll", origin, direction, maxDistance)) {
        return;
    }
    HitSink sink;
    // Setting all switches the sink to keeping every hit, and capacity plays no part.
    sink.all = &out;
    CastRay(origin, direction, maxDistance, layerMask, HitsTriggers(triggers), sink);
}

int PhysicsWorld::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, RaycastHit* results,
                                     int capacity, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers) {
    if (!CheckCast("SphereCastNonAlloc", origin, direction, maxDistance) ||
        !CheckRadius("SphereCastNonAlloc", radius) || !CheckBuffer("SphereCastNonAlloc", results, capacity) ||
        capacity == 0) {
        return 0;
    }
    HitSink sink{results, capacity};
    return CastSphere(origin, radius, direction, maxDistance, layerMask, HitsTriggers(triggers), sink);
}

void PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                 std::vector<RaycastHit>& out, float maxDistance, int layerMask,
                                 QueryTriggerInteraction triggers) {
    out.clear();
    if (!CheckCast("SphereCastAll", origin, direction, maxDistance) ||
        !CheckRadius("SphereCastAll", radius)) {
        return;
    }
    HitSink sink;
    sink.all = &out;
    CastSphere(origin, radius, direction, maxDistance, layerMask, HitsTriggers(triggers), sink);
}

int PhysicsWorld::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity,
                                        int layerMask, QueryTriggerInteraction triggers) {
    if (!Finite(center)) {
        Log::Error("OverlapSphereNonAlloc: center {} must be finite", center.ToString());
        return 0;
    }
    if (!CheckRadius("OverlapSphereNonAlloc", radius) ||
        !CheckBuffer("OverlapSphereNonAlloc", results, capacity) || capacity == 0) {
        return 0;
    }
    detail::BulletContext& bullet = *_bullet;
    const btVector3 c = ToBt(center);
    const bool hitTriggers = HitsTriggers(triggers);
    const btVector3 r(radius, radius, radius);
    int count = 0;
    TraverseBox(bullet.broadphase, ToBt(center) - r, ToBt(center) + r, [&](ColliderBody& body) {
        if (!Accepts(body, layerMask, hitTriggers)) {
            return;
        }
        // A full buffer has no place for an id above its last one, so the exact test can be
        // skipped.
        if (count == capacity && body.id >= results[count - 1]->InstanceId()) {
            return;
        }
        if (!body.TouchesSphere(c, radius)) {
            return;
        }
        // Keep the lowest ids, in order, so the result does not depend on the tree's shape.
        int i = count < capacity ? count++ : count - 1;
        // With capacity 2 and ids 3 and 8 held, a body with id 5 replaces 8 and gives 3, 5. Unlike
        // the casts, this favours low ids, not near colliders.
        for (; i > 0 && body.id < results[i - 1]->InstanceId(); --i) {
            results[i] = results[i - 1];
        }
        results[i] = body.collider;
    });
    return count;
}

// ---- batches ---------------------------------------------------------------------------------

void PhysicsWorld::CastRayBatch(const RaycastCommand* commands, RaycastHit* results, int begin, int end,
                                int maxHits, bool globalHitTriggers) const {
    for (int i = begin; i < end; ++i) {
        // Command i owns maxHits entries from i * maxHits on: with 4 hits per command, command 3
        // writes 12..15. Batches with separate ranges therefore write separate entries. The
        // product is taken in ptrdiff_t so that large batches do not overflow int.
        RaycastHit* out = results + static_cast<ptrdiff_t>(i) * maxHits;
        // Entries beyond the hits found keep this default value, which clears results of an
        // earlier run. maxHits must be at least 1 for the sink.
        std::fill(out, out + maxHits, RaycastHit{});
        const RaycastCommand& c = commands[i];
        // Bad commands are skipped without a log entry; a negative distance gets no hits either,
        // as CastRay() turns it away.
        if (!Finite(c.from) || !Finite(c.direction) || std::isnan(c.distance)) {
            continue;
        }
        // The global setting comes in as an argument, so one value holds for the whole call.
        const bool triggers = c.hitTriggers == QueryTriggerInteraction::UseGlobal
                                  ? globalHitTriggers
                                  : c.hitTriggers == QueryTriggerInteraction::Collide;
        HitSink sink{out, maxHits};
        CastRay(c.from, c.direction, c.distance, c.layerMask, triggers, sink);
    }
}

void PhysicsWorld::TrackQueryJob(JobHandle handle) {
    size_t w = 0;
    // Closes the gaps left by finished jobs while keeping the oldest first.
    for (size_t i = 0; i < _queryJobCount; ++i) {
        if (!_queryJobs[i].IsCompleted()) {
            _queryJobs[w++] = _queryJobs[i];
        }
    }
    _queryJobCount = w;
    // With every place taken by an unfinished job, waits for the oldest and moves the rest down,
    // which leaves room for the new handle.
    if (_queryJobCount == _queryJobs.size()) {
        _queryJobs[0].Complete();
        std::move(_queryJobs.begin() + 1, _queryJobs.end(), _queryJobs.begin());
        --_queryJobCount;
    }
    _queryJobs[_queryJobCount++] = handle;
}

// Waits until no tracked job reads the world any more. Call it before changing bodies, their
// rigidbodies or the Bullet world. The list has no lock, so tracking and completing belong on one
// thread, and a query job must not get here, since it would wait for itself.
void PhysicsWorld::CompleteQueryJobs() {
    for (size_t i = 0; i < _queryJobCount; ++i) {
        _queryJobs[i].Complete();
    }
    _queryJobCount = 0;
}

}  // namespace engine
