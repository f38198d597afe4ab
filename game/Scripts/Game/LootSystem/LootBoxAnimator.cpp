/*
 * Times the upgrade and open animations with one routine each, sharing _isPlaying, and announces
 * progress through two events.
 */
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"

#include "engine/core/Time.h"

namespace fendrel {

void LootBoxAnimator::PlayUpgrade() {
    if (!_isPlaying) {
        _upgradeRoutine = StartRoutine(UpgradeRoutine());
        return;
    }
    // A tap lengthens the loop already running in UpgradeRoutine and speeds up its clock: the
    // second tap takes _time from 0.5 to 1.0 and _count from 1 to 2. The count stops growing at 5.
    _time += 0.5f;
    if (_count <= 4) {
        _count += 1;
    }
    _upgradeMultiplier = static_cast<float>(_count);
    OnUpgradeAnimationComplete.Invoke();
}

void LootBoxAnimator::PlayOpen() {
    if (_upgradeRoutine) {
        StopRoutine(_upgradeRoutine);
        _isPlaying = false;
    }
    if (!_isPlaying) {
        StartRoutine(OpenRoutine());
    }
}

engine::Routine LootBoxAnimator::UpgradeRoutine() {
    _isPlaying = true;
    ++_upgradeTriggers;
    _isUpgradeParameter = true;
    float t = 0.0f;
    while (t < _time) {
        t += engine::Time::UnscaledDeltaTime() * static_cast<float>(_count);
        co_await engine::NextFrame{};
    }
    _isUpgradeParameter = false;
    _count = 1;
    _upgradeMultiplier = 1.0f;
    _time = 0.5f;
    _isPlaying = false;
    // An empty handle tells PlayOpen that there is no upgrade left to stop.
    _upgradeRoutine = {};
    OnUpgradeAnimationComplete.Invoke();
}

engine::Routine LootBoxAnimator::OpenRoutine() {
    _isPlaying = true;
    ++_openTriggers;
    float t = 0.0f;
    while (t < openTime) {
        t += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    _isPlaying = false;
    OnOpenAnimationComplete.Invoke();
}

}  // namespace fendrel
