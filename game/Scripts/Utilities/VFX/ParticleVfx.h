#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/Scripts/Utilities/VFX/VfxBase.h"

namespace fendrel {

// A pooled effect that plays a particle system, optionally attached to a target it follows. It
// returns early when the target is destroyed or goes inactive.
class ParticleVfx final : public VfxBase {
public:
    // Scene data: the system to play (the template's own, or one of its children).
    void SetParticleSystem(engine::ParticleSystem* particleSystem) { _particleSystem = particleSystem; }
    engine::ParticleSystem* GetParticleSystem() const { return _particleSystem.Get(); }

    void Play() override;
    void PlayOn(engine::Transform& target, const engine::Vector3& offset) override;

    bool IsFollowingTarget() const override { return _isActive; }
    bool HasLostTarget() const override;

protected:
    void PrepareForReturningToPool() override;
    void Update() override;

private:
    // Returns the effect at once when its target is gone; true when it did.
    bool CheckTarget();

    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::GameObject> _targetGameObject;
    bool _isActive = false;

    ENGINE_SETTINGS_FIELDS_BASE(ParticleVfx, VfxBase, _particleSystem)
};

}  // namespace fendrel
