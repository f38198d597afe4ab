/*
 * Applies damage, heals and resizes to a unit's hit points. Damage and heals both pass through
 * TakeDamage, a heal as a negative value, while KillForced and the resize methods write the pool
 * directly and so skip the invincible and zero-damage switches. A hit that ends the pool raises
 * damage taken and then HP ended, not HP changed.
 */
#include "game/Scripts/Game/HealthSystem/HealthBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fendrel {

void HealthBase::Awake() {
    _currentHp = _initialHp;
}

float HealthBase::CurrentHealthPercentage() const {
    // A pool made with no hit points would divide by zero.
    return _initialHp > 0.0f ? _currentHp / _initialHp : 0.0f;
}

void HealthBase::TakeDamage(HealthEvent& healthEvent) {
    const float value = healthEvent.Value;
    if (_isInvincible && value > 0.0f) {
        return;
    }
    // A dead pool ignores further damage, so hits cannot end it twice; a negative value, a heal,
    // still passes.
    if (IsDead() && value > 0.0f) {
        return;
    }
    // Under zero damage the pool loses nothing, yet the events below still run and carry the
    // record's full value.
    _currentHp -= _isZeroDamage && value > 0.0f ? 0.0f : value;
    if (_currentHp < DeadThreshold) {
        // Set before the events, so listeners already see a dead pool.
        _currentHp = 0.0f;
        _onDamageTaken.Invoke(*this, &healthEvent);
        _onHpEnded.Invoke(*this, &healthEvent);
        return;
    }
    if (_currentHp > _initialHp) {
        _currentHp = _initialHp;
    }
    _onDamageTaken.Invoke(*this, &healthEvent);
    _onHpChanged.Invoke(*this, &healthEvent);
}

void HealthBase::TakeHeal(HealthEvent& healthEvent) {
    healthEvent.Value = -healthEvent.Value;
    TakeDamage(healthEvent);
}

void HealthBase::SetInitialHp(float hp) {
    _initialHp = hp;
    _currentHp = hp;
}

void HealthBase::KillForced() {
    const float value = _currentHp;
    _currentHp = 0.0f;
    HealthEvent taken{{}, value};
    _onDamageTaken.Invoke(*this, &taken);
    HealthEvent ended{{}, value};
    _onHpEnded.Invoke(*this, &ended);
}

void HealthBase::UpdateMaxHealth(float maxHealth) {
    if (maxHealth <= 0.0f) {
        engine::Log::Warning("Trying to update health to a negative value ({})", GetGameObject().Name());
        return;
    }
    _initialHp = maxHealth;
    _currentHp = maxHealth;
}

void HealthBase::UpdateInitialHp(float initialHp, bool adjustCurrentHp, bool shouldNotify) {
    _initialHp = initialHp;
    if (!adjustCurrentHp) {
        return;
    }
    _currentHp = initialHp;
    if (shouldNotify) {
        _onDamageTaken.Invoke(*this, nullptr);
    }
}

void HealthBase::IncreaseMaxHp(float newMaxHp) {
    if (newMaxHp <= 0.0f) {
        engine::Log::Warning("Trying to update health to a negative value ({})", GetGameObject().Name());
        return;
    }
    const float difference = newMaxHp - _initialHp;
    // Growth adds the difference and a cut keeps the fraction: at 40 of 100, a new maximum of 150
    // gives 90 and one of 50 gives 20. The old maximum must still be in place here.
    _currentHp = difference < 0.0f ? _currentHp / _initialHp * newMaxHp : _currentHp + difference;
    _initialHp = newMaxHp;
    _onMaxHpUpdated.Invoke(*this);
}

void HealthBase::TakeTestDamage() {
    HealthEvent test{{}, _initialHp * 0.25f};
    TakeDamage(test);
}

}  // namespace fendrel
