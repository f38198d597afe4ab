/*
 * Gives the steering direction from the joystick while it is off-centre and from the keyboard axes
 * otherwise. The joystick's value comes through the other input service, which has already turned
 * it by the camera's heading, so only the keys are turned here.
 */
#include "game/Scripts/Services/Input/PCInput.h"

#include "engine/core/Transform.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Services/Input/MobileInput.h"

namespace fendrel {

namespace {
// The usual vector tolerance: below this squared length a value counts as zero.
constexpr float kZeroSqrLength = 1e-10f;
}  // namespace

void PCInput::Construct(MobileInput& mobileInputService) {
    engine::Camera* camera = MobileInput::FindMainCamera();
    Initialize(mobileInputService, camera != nullptr ? &camera->GetTransform() : nullptr);
}

void PCInput::Initialize(IInputService& mobileInputService, engine::Transform* mainCamera) {
    _mobileInputService = &mobileInputService;
    _mainCamera = mainCamera;
}

engine::Vector2 PCInput::Axis() const {
    if (!_active) {
        return engine::Vector2::Zero();
    }
    const engine::Vector2 joystick =
        _mobileInputService != nullptr ? _mobileInputService->Axis() : engine::Vector2::Zero();
    // Compared as squares: 1e-10 is a length of 1e-5. A mobile service that is switched off
    // returns zero as well, so the keys then steer.
    if (joystick.SqrMagnitude() >= kZeroSqrLength) {
        return joystick;
    }
    const engine::Vector2 keys(engine::Input::GetAxis(HORIZONTAL_AXIS),
                               engine::Input::GetAxis(VERTICAL_AXIS));
    return MobileInput::NormalizedInputRelativeToCamera(keys,
                                                        MobileInput::CameraYOffsetRadians(_mainCamera.Get()));
}

}  // namespace fendrel
