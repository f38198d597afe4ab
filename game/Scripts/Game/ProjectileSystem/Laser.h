#pragma once
// A laser: a beam from the shooter to its target (or 500 u ahead) that hurts the target once and
// follows both ends for half a second before going back to the pool.
#include "engine/async/Routine.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "game/Scripts/Game/ProjectileSystem/Projectile.h"

namespace fendrel {

class Laser final : public Projectile {
public:
    static constexpr float kBeamSeconds = 0.5f;
    static constexpr float kReach = 500.0f;

    // A laser reports no speed of its own.
    float Speed() const override { return 0.0f; }
    using Projectile::Shoot;
    void Shoot(IUnit* owner, IUnit* target, float damage, engine::Vector3 position,
               engine::Vector3 direction) override;

    // Template data.
    void SetLine(engine::LineRenderer* line) { _lineRenderer = line; }

private:
    engine::Routine Beam();
    void DrawLine();

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Vector3 _startPosition;
    engine::Vector3 _targetPosition;
};

}  // namespace fendrel
