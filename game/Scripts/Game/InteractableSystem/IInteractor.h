#pragma once
// The aircraft as level objects see it. The level-objects issue brings the objects that call it.

namespace engine {
class Transform;
}  // namespace engine

namespace fendrel {

class IWeaponController;

class IInteractor {
public:
    virtual ~IInteractor() = default;
    virtual IWeaponController& WeaponController() = 0;
    virtual engine::Transform& Transform() = 0;
    // The aircraft hit a finish block: the level is lost.
    virtual void KIll() = 0;
    // The aircraft passed the finish gate: the level is won.
    virtual void Complete() = 0;
    virtual void PushBack() = 0;
    // The aircraft entered the finish zone.
    virtual void Finish() = 0;
    virtual void SetSpeedMultiplier(float value) = 0;
};

}  // namespace fendrel
