/*
 * Forwards the static query and settings calls of game code to the current engine's PhysicsWorld.
 * Every call first fetches the world through World(); without a running engine that logs an error
 * and the call falls back to a harmless result, so callers need no check of their own. Validation
 * of the arguments is left to the world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looks for an engine before asking for the world, since PhysicsWorld::Current() starts from
// Engine::Current(). The name passed in appears in the error so that the failing call can be
// found.
PhysicsWorld* World(const char* what) {
    if (Engine::TryCurrent() == nullptr) {
        Log::Error("Physics::{} needs a running Engine", what);
        return nullptr;
    }
    return &PhysicsWorld::Current();
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QTI triggers) {
    PhysicsWorld* w = World("Raycast");
    // The null hit pointer tells the world that the caller wants just the yes or no.
    return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QTI triggers) {
    PhysicsWorld* w = World("Raycast");
    // hit keeps its old contents when nothing is found, so read it only after a true result.
    return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QTI triggers) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* w = World("RaycastAll")) {
        w->RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    }
    return hits;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity,
                             float maxDistance, int layerMask, QTI triggers) {
    PhysicsWorld* w = World("RaycastNonAlloc");
    // A count of 0 without an engine leaves the caller's buffer untouched.
    return w ? w->RaycastNonAlloc(origin, direction, results, capacity, maxDistance, layerMask, triggers) : 0;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QTI triggers) {
    PhysicsWorld* w = World("SphereCast");
    // A buffer of one entry keeps the nearest hit, written straight into hit. Bad arguments are
    // logged under the name SphereCastNonAlloc, which does the checking.
    return w &&
           w->SphereCastNonAlloc(origin, radius, direction, &hit, 1, maxDistance, layerMask, triggers) > 0;
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, RaycastHit* results,
                                int capacity, float maxDistance, int layerMask, QTI triggers) {
    PhysicsWorld* w = World("SphereCastNonAlloc");
    return w ? w->SphereCastNonAlloc(origin, radius, direction, results, capacity, maxDistance, layerMask,
                                     triggers)
             : 0;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask, QTI triggers) {
    std::vector<RaycastHit> hits;
    // Without an engine the vector is returned empty, the same as for a cast that hits nothing.
    if (PhysicsWorld* w = World("SphereCastAll")) {
        w->SphereCastAll(origin, radius, direction, hits, maxDistance, layerMask, triggers);
    }
    return hits;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity,
                                   int layerMask, QTI triggers) {
    PhysicsWorld* w = World("OverlapSphereNonAlloc");
    return w ? w->OverlapSphereNonAlloc(center, radius, results, capacity, layerMask, triggers) : 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreLayerCollision")) {
        w->IgnoreLayerCollision(layerA, layerB, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World("GetIgnoreLayerCollision");
    // Without an engine the answer is false, meaning that the layers do meet.
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::QueriesHitTriggers() {
    PhysicsWorld* w = World("QueriesHitTriggers");
    // Unlike the other queries this one falls back to true, so triggers count as hit when there is
    // no world to ask.
    return w == nullptr || w->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = World("SetQueriesHitTriggers")) {
        w->SetQueriesHitTriggers(hit);
    }
}

void Physics::SyncTransforms() {
    // Worth calling after moving objects when a query in the same frame must see the new poses;
    // otherwise queries use those of the last sync.
    if (PhysicsWorld* w = World("SyncTransforms")) {
        w->SyncTransforms();
    }
}

}  // namespace engine
