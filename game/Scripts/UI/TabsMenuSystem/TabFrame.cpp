/*
 * MoveTo stores the start point and takes the first step; Update repeats Step until the time is up
 * or the target is gone.
 */
#include "game/Scripts/UI/TabsMenuSystem/TabFrame.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace fendrel {

void TabFrame::MoveTo(engine::Transform& target) {
    _target = &target;
    _from = GetTransform().Position();
    _elapsed = 0.0f;
    _moving = true;
    Step();  // the first blend lands this frame, as the move starts
}

void TabFrame::Update() {
    if (_moving) {
        Step();
    }
}

void TabFrame::Step() {
    const engine::Transform* target = _target.Get();
    if (target == nullptr) {
        _moving = false;
        return;
    }
    if (_elapsed >= kMoveDuration) {
        GetTransform().SetPosition(target->Position());
        _moving = false;
        return;
    }
    // At 0.1 s, t is 0.1 / 0.25 = 0.4. Time is added after the blend, so the first step has t = 0.
    const float t = std::clamp(_elapsed / kMoveDuration, 0.0f, 1.0f);
    GetTransform().SetPosition(engine::Vector3::Lerp(_from, target->Position(), t));
    _elapsed += engine::Time::DeltaTime();
}

}  // namespace fendrel
