#pragma once
// Internal: the Bullet objects behind a PhysicsWorld and a Collider. Only physics .cpp files
// include this (Bullet's headers stay out of the public ones).
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cstdint>

namespace engine {
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

// The collision world without dynamics. The broadphase keeps no pair cache: triggers and queries
// ask the trees directly, so moving objects never grow a cache that nothing would clean.
struct BulletContext {
    BulletContext();
    ~BulletContext();
    BulletContext(const BulletContext&) = delete;
    BulletContext& operator=(const BulletContext&) = delete;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btNullPairCache pairCache;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    // The shape sphere casts sweep (main thread only).
    btSphereShape castSphere;
};

struct ColliderBody;

// Whether two bodies' shapes touch or overlap. A sphere on either side is tested exactly here;
// other pairs go through the dispatcher's closest-points algorithms, whose pools make this main
// thread only.
bool ShapesOverlap(BulletContext& bullet, const ColliderBody& a, const ColliderBody& b);

// A collider's collision object, its shape and what queries read of it. Queries (also on worker
// threads) read only this mirror, never the collider's game object. While in the world it watches
// its transform, so the world hears of exactly the bodies that need a sync.
struct alignas(16) ColliderBody final : TransformWatcher {
    explicit ColliderBody(Collider& owner);
    ~ColliderBody();
    ColliderBody(const ColliderBody&) = delete;
    ColliderBody& operator=(const ColliderBody&) = delete;

    // Makes the shape for these local dimensions and absolute lossy scale.
    void Rebuild(const ColliderShape& shape, Vector3 absScale);
    void Place(Vector3 worldCenter, Quaternion worldRotation);
    // Whether a sphere (world centre and radius) touches or overlaps this shape, exactly.
    bool TouchesSphere(const btVector3& center, btScalar radius) const;
    btScalar SphereRadius() const;  // for a sphere body
    void TransformChanged(uint8_t changes) override;

    btCollisionObject object;
    Collider* collider;
    PhysicsWorld* world = nullptr;   // set while in the world
    Rigidbody* rigidbody = nullptr;  // found on entry and on re-parenting, kept by the world
    uint64_t id = 0;                 // the collider's instance id
    ColliderShapeType type = ColliderShapeType::Box;
    int layer = 0;
    bool isTrigger = false;
    int index = -1;         // in the world's body list; -1 outside the world
    int movingIndex = -1;   // in the world's list of bodies with a rigidbody, or -1
    int changedIndex = -1;  // in the world's list of bodies waiting for a sync, or -1
    bool synced = false;
    Matrix4x4 matrix;  // the transform's matrix at the last sync
    Vector3 scale;     // the absolute lossy scale the shape was built for

private:
    void DestroyShape();

    static constexpr size_t kShapeSize =
        std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape)});
    alignas(16) unsigned char _shapeStorage[kShapeSize];
    btConvexInternalShape* _shape = nullptr;
    btQuaternion _axisRotation = btQuaternion::getIdentity();  // turns a y capsule onto its axis
};

inline ColliderBody* BodyOf(const void* collisionObject) {
    return static_cast<ColliderBody*>(
        static_cast<const btCollisionObject*>(collisionObject)->getUserPointer());
}

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace engine::detail
