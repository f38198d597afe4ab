/*
 * Fills in the whole camera interface with empty bodies, so a test's fake derives from it and
 * overrides just the calls it wants to observe.
 */
#pragma once
// A following camera that does nothing; fakes override the calls they watch.
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"

namespace content_test {

class FollowingCameraStub : public fendrel::IFollowingCamera {
public:
    engine::Vector3 Position() const override { return {}; }
    void SetTarget(engine::Transform*) override {}
    void SetFollow(engine::Transform*) override {}
    void SetStartTarget(engine::Transform*) override {}
    void StartCamera() override {}
    void RemoveTarget() override {}
    void ZoomIn(float, float, engine::Ease) override {}
    void ZoomOut(float, engine::Ease) override {}
    void Velocity(float) override {}
    void Shake(fendrel::CameraShakeType) override {}
    // Code that reaches for the camera through this stub gets null, so a test that needs a real
    // one must override this.
    engine::Camera* MainCamera() const override { return nullptr; }
    void SetIgnoreTargetRotation(bool) override {}
    void ActivateCameraMoverUpdate(bool) override {}
    void EnableFinishCamera(bool) override {}
};

}  // namespace content_test
