/*
 * Times a pooled effect from its activation to its return, by a deadline that Update checks.
 */
#include "game/Scripts/Utilities/VFX/VfxBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace fendrel {

void VfxBase::Construct(IPool& pool) {
    _pool = engine::Ref<IPool>(&pool);
}

void VfxBase::OnEnable() {
    StopAllRoutines();
    // With the default delay of 1, an effect enabled at 12.0 returns on the first update at or
    // after 13.0.
    _returnAt = engine::Time::TimeSinceStart() + static_cast<double>(_returnToPoolDelay);
    _returnPending = true;
}

void VfxBase::OnDisable() {
    // Deactivation ends the wait, as it ends every routine of the effect.
    _returnPending = false;
}

void VfxBase::Update() {
    if (_returnPending && engine::Time::TimeSinceStart() >= _returnAt) {
        ReturnToPool();
    }
}

void VfxBase::ForcedReturnToPool() {
    StopAllRoutines();
    ReturnToPool();
}

void VfxBase::ReturnToPool() {
    // Cleared ahead of the idle check, so a repeated call also ends the wait.
    _returnPending = false;
    if (IsPooledIdle()) {
        return;
    }
    PrepareForReturningToPool();
    if (IPool* pool = _pool.Get()) {
        pool->ReturnComponent(*this);
    } else {
        GetGameObject().SetActive(false);
    }
}

}  // namespace fendrel
