#pragma once
// A frame that glides onto a tab: over 0.25 s of game time it blends its world position from
// where it stood to where the target stands now (the target may itself be moving), then snaps
// onto it. A new move replaces the one under way.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace fendrel {

class TabFrame final : public engine::Component {
public:
    static constexpr float kMoveDuration = 0.25f;

    void MoveTo(engine::Transform& target);
    bool IsMoving() const { return _moving; }

private:
    void Update() override;
    void Step();

    engine::Ref<engine::Transform> _target;
    engine::Vector3 _from;
    float _elapsed = 0.0f;
    bool _moving = false;
};

}  // namespace fendrel
