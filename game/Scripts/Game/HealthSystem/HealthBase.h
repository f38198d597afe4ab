#pragma once
// A hit-point pool any unit may carry, with invincibility, zero-damage and forced-kill switches.
// It starts full; nothing is saved. Events run inside the changing call, in subscription order.
#include "engine/core/Component.h"
#include "game/Scripts/Game/HealthSystem/IHealth.h"

namespace fendrel {

class HealthBase : public engine::Component, public IHealth {
public:
    // Below this a pool counts as dead.
    static constexpr float DeadThreshold = 0.001f;

    HealthChanged& OnHpEnded() override { return _onHpEnded; }
    HealthChanged& OnDamageTaken() override { return _onDamageTaken; }
    engine::Event<IHealth&>& OnMaxHpUpdated() override { return _onMaxHpUpdated; }
    HealthChanged& OnRevived() override { return _onRevived; }
    HealthChanged& OnHpChanged() override { return _onHpChanged; }

    float InitialHp() const override { return _initialHp; }
    float CurrentHp() const override { return _currentHp; }
    float CurrentHealthPercentage() const override;
    bool IsDead() const override { return _currentHp < DeadThreshold; }
    void TakeDamage(HealthEvent& healthEvent) override;
    void TakeHeal(HealthEvent& healthEvent) override;
    void SetInitialHp(float hp) override;
    void MakeInvincible(bool state) override { _isInvincible = state; }
    void ZeroDamage(bool state) override { _isZeroDamage = state; }
    void KillForced() override;

    void UpdateMaxHealth(float maxHealth);
    void UpdateInitialHp(float initialHp, bool adjustCurrentHp, bool shouldNotify);
    void IncreaseMaxHp(float newMaxHp);
    void TakeTestDamage();

    bool IsInvincible() const { return _isInvincible; }
    bool IsZeroDamage() const { return _isZeroDamage; }

    // Scene data: the maximum the pool starts at.
    void SetInitialHpField(float initialHp) { _initialHp = _currentHp = initialHp; }

protected:
    void Awake() override;

private:
    float _initialHp = 100.0f;
    float _currentHp = 100.0f;
    bool _isInvincible = false;
    bool _isZeroDamage = false;
    HealthChanged _onHpEnded;
    HealthChanged _onDamageTaken;
    engine::Event<IHealth&> _onMaxHpUpdated;
    HealthChanged _onRevived;
    HealthChanged _onHpChanged;
};

}  // namespace fendrel
