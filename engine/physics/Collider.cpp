/*
 * Ties a collider's enabled state to its membership of a physics world. Enabling adds it to the
 * current world and disabling removes it from the one it is in; in between, changes to shape or
 * trigger flag are passed on to that world. _world is null outside a world, and the queries then
 * give an empty box or search the transforms.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletBody.h"

namespace engine {

Collider::~Collider() {
    // Normally OnDisable has taken it out already; a half-destroyed collider must not reach callbacks.
    if (_world != nullptr) {
        _world->Remove(*this, false);
    }
    // Comes after the removal, so the world is done with the body before it goes.
    delete _body;
}

// Creates the body on the first call and keeps it for later ones; the destructor frees it.
void Collider::PrepareBody() {
    if (_body == nullptr) {
        _body = new detail::ColliderBody(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    if (_world != nullptr) {
        _world->Remove(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    if (_world != nullptr) {
        _world->TriggerFlagChanged(*this);
    }
}

void Collider::ShapeChanged() {
    if (_world != nullptr) {
        _world->Reshape(*this);
    }
}

bool Collider::InWorld() const {
    return _world != nullptr;
}

engine::Bounds Collider::Bounds() const {
    if (_world == nullptr) {
        return {};
    }
    btVector3 min, max;
    _body->object.getCollisionShape()->getAabb(_body->object.getWorldTransform(), min, max);
    return engine::Bounds::FromMinMax(detail::FromBt(min), detail::FromBt(max));
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (_world != nullptr) {
        return _body->rigidbody;  // the world keeps it up to date
    }
    // Starts at the collider's own object and climbs, so the nearest live, enabled body wins.
    for (Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get());
                rb && rb->IsAlive() && rb->IsActiveAndEnabled()) {
                return rb;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
