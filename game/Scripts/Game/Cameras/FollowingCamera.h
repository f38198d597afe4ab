#pragma once
// The camera rig of the "Game" scene, bound as the scene's following camera. It sits on the object
// that the player controller moves, so its position is the player's. Its parts: the mover (main
// camera), the start camera and the shaker.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/Cameras/CameraMover.h"
#include "game/Scripts/Game/Cameras/CameraShaker.h"
#include "game/Scripts/Game/Cameras/CameraStart.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"

namespace fendrel {

class CameraMover;
class CameraShaker;
class CameraStart;

class FollowingCamera final : public engine::Component, public IFollowingCamera {
public:
    engine::Vector3 Position() const override;
    void SetTarget(engine::Transform* target) override;
    void SetFollow(engine::Transform* follow) override;
    void SetStartTarget(engine::Transform* target) override;
    void StartCamera() override;
    void RemoveTarget() override;
    void ZoomIn(float fieldOfView, float duration, engine::Ease ease) override;
    void ZoomOut(float duration, engine::Ease ease) override;
    void Velocity(float) override {}
    void Shake(CameraShakeType type) override;
    engine::Camera* MainCamera() const override { return _camera.Get(); }
    void SetIgnoreTargetRotation(bool value) override;
    void ActivateCameraMoverUpdate(bool value) override;
    void EnableFinishCamera(bool value) override;

    // Scene data.
    void SetParts(engine::Camera* camera, CameraMover* mover, CameraStart* start, CameraShaker* shaker) {
        _camera = camera;
        _cameraMover = mover;
        _cameraStart = start;
        _cameraShaker = shaker;
    }

private:
    void Awake() override;
    void OnDestroy() override;
    void ZoomTo(float fieldOfView, float duration, engine::Ease ease);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<CameraMover> _cameraMover;
    engine::Ref<CameraStart> _cameraStart;
    engine::Ref<CameraShaker> _cameraShaker;
    float _minCamDistance = 25.0f;
    float _initialFov = 0.0f;
    engine::Tween _zoomTween;
};

}  // namespace fendrel
