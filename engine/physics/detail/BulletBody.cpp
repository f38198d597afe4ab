#include "engine/physics/detail/BulletBody.h"

#include <cmath>
#include <new>

namespace engine::detail {

namespace {

// Bullet's pools only serve the short-lived algorithms and manifolds of one overlap test at a
// time, so small pools are plenty (the defaults take megabytes per world).
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

// Degenerate sizes (a scale tweened to zero) keep a tiny shape rather than a broken one.
constexpr float kMinExtent = 1e-4f;

// Records whether any point of the closest-points result touches or penetrates.
struct OverlapResult final : btManifoldResult {
    OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) {
            overlapping = true;
        }
    }
    bool overlapping = false;
};

}  // namespace

BulletContext::BulletContext()
    : configuration(SmallPools()),
      dispatcher(&configuration),
      broadphase(&pairCache),
      world(&dispatcher, &broadphase, &configuration),
      castSphere(1.f) {
    // Pairs are never read from the broadphase, so moving a proxy need not look for new ones.
    broadphase.m_deferedcollide = true;
}

BulletContext::~BulletContext() = default;

bool ShapesOverlap(BulletContext& bullet, const ColliderBody& bodyA, const ColliderBody& bodyB) {
    if (bodyA.type == ColliderShapeType::Sphere) {
        return bodyB.TouchesSphere(bodyA.object.getWorldTransform().getOrigin(), bodyA.SphereRadius());
    }
    if (bodyB.type == ColliderShapeType::Sphere) {
        return bodyA.TouchesSphere(bodyB.object.getWorldTransform().getOrigin(), bodyB.SphereRadius());
    }
    const btCollisionObject& a = bodyA.object;
    const btCollisionObject& b = bodyB.object;
    btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm =
        bullet.dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (algorithm == nullptr) {
        return false;
    }
    OverlapResult result(&wa, &wb);
    algorithm->processCollision(&wa, &wb, bullet.world.getDispatchInfo(), &result);
    algorithm->~btCollisionAlgorithm();
    bullet.dispatcher.freeCollisionAlgorithm(algorithm);
    return result.overlapping;
}

ColliderBody::ColliderBody(Collider& owner) : collider(&owner) {
    // Collision objects start static, which also keeps Bullet from dropping very large ones when
    // their bounds are updated.
    object.setUserPointer(this);
}

ColliderBody::~ColliderBody() {
    DestroyShape();
}

void ColliderBody::DestroyShape() {
    if (_shape != nullptr) {
        _shape->~btConvexInternalShape();
        _shape = nullptr;
    }
}

void ColliderBody::Rebuild(const ColliderShape& s, Vector3 k) {
    DestroyShape();
    type = s.type;
    _axisRotation = btQuaternion::getIdentity();
    switch (s.type) {
        case ColliderShapeType::Box: {
            btVector3 half(std::max(std::abs(s.size.x) * k.x * 0.5f, kMinExtent),
                           std::max(std::abs(s.size.y) * k.y * 0.5f, kMinExtent),
                           std::max(std::abs(s.size.z) * k.z * 0.5f, kMinExtent));
            // With a margin Bullet rounds a box's edges (by 0.04, centimetres off on an edge); without
            // one, sweeps and overlaps meet the sharp box exactly.
            _shape = new (_shapeStorage) btBoxShape(half);
            _shape->setMargin(0.f);
            break;
        }
        case ColliderShapeType::Sphere: {
            float r = std::max(s.radius * std::max({k.x, k.y, k.z}), kMinExtent);
            _shape = new (_shapeStorage) btSphereShape(r);
            break;
        }
        case ColliderShapeType::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float across = std::max(k[(axis + 1) % 3], k[(axis + 2) % 3]);
            const float r = std::max(s.radius * across, kMinExtent);
            const float cylinder = std::max(s.height * k[axis] - 2.f * r, 0.f);
            _shape = new (_shapeStorage) btCapsuleShape(r, cylinder);
            // Bullet's capsule runs along y; turn it onto x (about z) or z (about x).
            if (axis == 0) {
                _axisRotation = btQuaternion(btVector3(0, 0, 1), -SIMD_HALF_PI);
            } else if (axis == 2) {
                _axisRotation = btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI);
            }
            break;
        }
    }
    object.setCollisionShape(_shape);
}

btScalar ColliderBody::SphereRadius() const {
    return static_cast<const btSphereShape*>(_shape)->getRadius();
}

bool ColliderBody::TouchesSphere(const btVector3& center, btScalar radius) const {
    const btTransform& t = object.getWorldTransform();
    switch (type) {
        case ColliderShapeType::Sphere: {
            const btScalar reach = radius + SphereRadius();
            return (center - t.getOrigin()).length2() <= reach * reach;
        }
        case ColliderShapeType::Box: {
            const btVector3 local = t.invXform(center);
            const btVector3 h = static_cast<const btBoxShape*>(_shape)->getHalfExtentsWithMargin();
            const btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()),
                                    std::clamp(local.y(), -h.y(), h.y()),
                                    std::clamp(local.z(), -h.z(), h.z()));
            return (local - nearest).length2() <= radius * radius;
        }
        case ColliderShapeType::Capsule: {
            // Placed along the transform's y: the nearest point of its axis segment.
            const auto* capsule = static_cast<const btCapsuleShape*>(_shape);
            const btVector3 local = t.invXform(center);
            const btScalar half = capsule->getHalfHeight();
            const btVector3 nearest(0, std::clamp(local.y(), -half, half), 0);
            const btScalar reach = radius + capsule->getRadius();
            return (local - nearest).length2() <= reach * reach;
        }
    }
    return false;
}

void ColliderBody::Place(Vector3 worldCenter, Quaternion r) {
    btTransform t;
    t.setOrigin(ToBt(worldCenter));
    t.setRotation(btQuaternion(r.x, r.y, r.z, r.w) * _axisRotation);
    object.setWorldTransform(t);
}

}  // namespace engine::detail
