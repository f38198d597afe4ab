/*
 * Passes the scene's camera requests on to the mover, the start camera and the shaker, and skips a
 * request whose part is not set. Control goes from the start camera to the main one: Awake shows
 * the start camera, and the completion given in StartCamera swaps the two. The rig itself keeps
 * only the zoom tween and the field of view that ZoomOut returns to.
 */
#include "game/Scripts/Game/Cameras/FollowingCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Scripts/Game/Cameras/CameraMover.h"
#include "game/Scripts/Game/Cameras/CameraShaker.h"
#include "game/Scripts/Game/Cameras/CameraStart.h"

namespace fendrel {

void FollowingCamera::Awake() {
    if (_camera) {
        _camera->SetEnabled(false);
    }
    if (_cameraStart) {
        _cameraStart->EnableCamera(true);
    }
    if (_cameraMover) {
        _cameraMover->SetCameraDistance(_minCamDistance);
        // Read once, before any zoom from this rig, as the value that ZoomOut restores. It is 0 if
        // the mover has no camera by now.
        _initialFov = _cameraMover->FieldOfView();
    }
}

void FollowingCamera::OnDestroy() {
    _zoomTween.Kill(false);
}

engine::Vector3 FollowingCamera::Position() const {
    return GetTransform().Position();
}

void FollowingCamera::SetTarget(engine::Transform* target) {
    if (_cameraMover) {
        _cameraMover->UpdateTarget(target);
    }
}

void FollowingCamera::SetFollow(engine::Transform* follow) {
    if (_cameraMover) {
        _cameraMover->UpdateFollow(follow);
    }
}

void FollowingCamera::SetStartTarget(engine::Transform* target) {
    if (_cameraStart) {
        _cameraStart->UpdateTarget(target);
    }
}

void FollowingCamera::StartCamera() {
    if (!_cameraStart) {
        return;
    }
    // The completion runs when the orbit ends, and the rig may be destroyed by then, so it holds a
    // Ref and tests it instead of using a bare this.
    const engine::Ref<FollowingCamera> self(this);
    _cameraStart->StartCamera(_camera.Get(), [self] {
        if (!self) {
            return;
        }
        if (self->_camera) {
            self->_camera->SetEnabled(true);
        }
        if (self->_cameraStart) {
            self->_cameraStart->EnableCamera(false);
        }
    });
}

void FollowingCamera::RemoveTarget() {
    if (_cameraMover) {
        _cameraMover->UpdateTarget(nullptr);
    }
}

// The running zoom is stopped where it stands, and the new one starts from the field of view the
// camera has at that moment, so reversing a zoom halfway causes no jump. The tween reaches the
// mover through a Ref, which both callbacks test because the mover can go away before the tween
// ends.
void FollowingCamera::ZoomTo(float fieldOfView, float duration, engine::Ease ease) {
    _zoomTween.Kill(false);
    if (!_cameraMover) {
        return;
    }
    CameraMover* mover = _cameraMover.Get();
    const engine::Ref<CameraMover> moverRef(mover);
    _zoomTween = engine::Tweens::To([moverRef] { return moverRef ? moverRef->FieldOfView() : 0.0f; },
                                    [moverRef](float fov) {
                                        if (moverRef) {
                                            moverRef->SetFieldOfView(fov);
                                        }
                                    },
                                    fieldOfView, duration)
                     .SetEase(ease);
}

void FollowingCamera::ZoomIn(float fieldOfView, float duration, engine::Ease ease) {
    ZoomTo(fieldOfView, duration, ease);
}

void FollowingCamera::ZoomOut(float duration, engine::Ease ease) {
    ZoomTo(_initialFov, duration, ease);
}

void FollowingCamera::Shake(CameraShakeType type) {
    // A mover without a target blocks the shake; a rig with no mover at all still shakes.
    if (_cameraShaker && (!_cameraMover || _cameraMover->HasTarget())) {
        _cameraShaker->Shake(type);
    }
}

void FollowingCamera::SetIgnoreTargetRotation(bool value) {
    if (_cameraMover) {
        _cameraMover->SetIgnoreTargetRotation(value);
    }
}

void FollowingCamera::ActivateCameraMoverUpdate(bool value) {
    if (_cameraMover) {
        _cameraMover->ActivateMoverUpdate(value);
    }
}

void FollowingCamera::EnableFinishCamera(bool value) {
    if (_cameraMover) {
        _cameraMover->SetFinishCamera(value);
    }
}

}  // namespace fendrel
