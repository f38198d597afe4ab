#pragma once
// Physics: static queries and settings of the current engine's PhysicsWorld, for game code.
// Defaults: casts test every layer but "Ignore Raycast", overlaps every layer; triggers are hit
// unless the interaction says Ignore (or the global setting is off and it says UseGlobal).
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = Mathf::Infinity;
    using QTI = QueryTriggerInteraction;

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
    // The nearest hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::kDefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = LayerMask::kDefaultRaycastLayers,
                                              QTI triggers = QTI::UseGlobal);
    // The nearest hits, up to capacity; returns how many were written.
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, RaycastHit* results, int capacity,
                               float maxDistance = kInfinity,
                               int layerMask = LayerMask::kDefaultRaycastLayers,
                               QTI triggers = QTI::UseGlobal);

    // The nearest hit of a sphere swept along direction; a collider the sphere starts in is a hit at
    // distance 0 (point = origin, normal = -direction).
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                           QTI triggers = QTI::UseGlobal);
    // Every hit (start overlaps included), nearest first, capped by capacity; returns the count.
    static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, RaycastHit* results,
                                  int capacity, float maxDistance = kInfinity,
                                  int layerMask = LayerMask::kDefaultRaycastLayers,
                                  QTI triggers = QTI::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = kInfinity,
                                                 int layerMask = LayerMask::kDefaultRaycastLayers,
                                                 QTI triggers = QTI::UseGlobal);

    // Colliders touching or inside the sphere, in instance-id order, capped by capacity.
    static int OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity,
                                     int layerMask = LayerMask::kAllLayers, QTI triggers = QTI::UseGlobal);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Moves every collider to its transform's present pose now instead of at the next fixed step.
    static void SyncTransforms();
};

}  // namespace engine
