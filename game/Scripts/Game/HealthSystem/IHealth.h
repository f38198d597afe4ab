#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/HealthSystem/HealthEvent.h"

namespace fendrel {

// A hit-point pool. The events carry the pool and the change's record; the record may be absent
// (a resize that refills the pool reports a change with no source), so listeners take a pointer.
class IHealth {
public:
    using HealthChanged = engine::Event<IHealth&, const HealthEvent*>;

    virtual ~IHealth() = default;

    virtual HealthChanged& OnHpEnded() = 0;
    virtual HealthChanged& OnDamageTaken() = 0;
    virtual engine::Event<IHealth&>& OnMaxHpUpdated() = 0;
    // Nothing raises it: no unit is ever revived.
    virtual HealthChanged& OnRevived() = 0;
    virtual HealthChanged& OnHpChanged() = 0;

    virtual float InitialHp() const = 0;
    virtual float CurrentHp() const = 0;
    virtual float CurrentHealthPercentage() const = 0;
    virtual bool IsDead() const = 0;
    virtual void TakeDamage(HealthEvent& healthEvent) = 0;
    // Negates the caller's record in place, then takes it as damage.
    virtual void TakeHeal(HealthEvent& healthEvent) = 0;
    virtual void SetInitialHp(float hp) = 0;
    virtual void MakeInvincible(bool state) = 0;
    virtual void ZeroDamage(bool state) = 0;
    virtual void KillForced() = 0;
};

}  // namespace fendrel
