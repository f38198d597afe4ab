#include "game/Scripts/Utilities/VFX/ParticleVfx.h"

#include "engine/core/Transform.h"

namespace fendrel {

void ParticleVfx::Play() {
    if (engine::ParticleSystem* particles = _particleSystem.Get()) {
        particles->Play();
    }
}

void ParticleVfx::PlayOn(engine::Transform& target, const engine::Vector3& offset) {
    Play();
    _targetGameObject = &target.GetGameObject();
    _isActive = true;
    GetTransform().SetParent(&target, true);
    GetTransform().SetLocalPosition(offset);
    CheckTarget();
}

bool ParticleVfx::HasLostTarget() const {
    if (!_isActive) {
        return false;
    }
    const engine::GameObject* target = _targetGameObject.Get();
    return target == nullptr || !target->ActiveInHierarchy();
}

void ParticleVfx::Update() {
    VfxBase::Update();
    if (!IsPooledIdle()) {
        CheckTarget();
    }
}

bool ParticleVfx::CheckTarget() {
    if (!HasLostTarget()) {
        return false;
    }
    // The return timer goes too: the effect is back in the pool before its delay ends.
    ForcedReturnToPool();
    return true;
}

void ParticleVfx::PrepareForReturningToPool() {
    _isActive = false;
    _targetGameObject.Reset();
    // Live particles are left to finish; only the emission stops.
    if (engine::ParticleSystem* particles = _particleSystem.Get()) {
        particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    }
}

}  // namespace fendrel
