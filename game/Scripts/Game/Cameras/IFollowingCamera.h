#pragma once
#include "engine/math/Easing.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/Cameras/CameraShakeType.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace fendrel {

// The camera rig that follows the player, with its intro, snap, finish framing and shake.
class IFollowingCamera {
public:
    virtual ~IFollowingCamera() = default;
    // Where the rig stands: the followed object's position; depth is measured from it.
    virtual engine::Vector3 Position() const = 0;
    virtual void SetTarget(engine::Transform* target) = 0;
    virtual void SetFollow(engine::Transform* follow) = 0;
    virtual void SetStartTarget(engine::Transform* target) = 0;
    virtual void StartCamera() = 0;
    virtual void RemoveTarget() = 0;
    virtual void ZoomIn(float fieldOfView, float duration, engine::Ease ease) = 0;
    virtual void ZoomOut(float duration, engine::Ease ease) = 0;
    virtual void Velocity(float velocityScale) = 0;
    virtual void Shake(CameraShakeType type) = 0;
    virtual engine::Camera* MainCamera() const = 0;
    virtual void SetIgnoreTargetRotation(bool value) = 0;
    virtual void ActivateCameraMoverUpdate(bool value) = 0;
    virtual void EnableFinishCamera(bool value) = 0;
};

}  // namespace fendrel
