#pragma once
// The input service of phones: the joystick's value turned so that the joystick's up points where
// the gameplay camera looks. The camera is the scene's "MainCamera"-tagged one, found when the
// service is made (it may still be disabled then, during the intro).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Services/Input/IInputService.h"
#include "game/Scripts/Services/Input/RunnerJoystick.h"

namespace fendrel {

class IInputHandler;
class RunnerJoystick;

class MobileInput final : public IInputService {
public:
    void Construct(IInputHandler& inputHandler);
    // For tests and scenes without a tagged camera.
    void Initialize(RunnerJoystick* joystick, engine::Transform* mainCamera);

    bool Active() const override { return _active; }
    void SetActive(bool active) override { _active = active; }
    engine::Vector2 Axis() const override;

    // (v.x cos t + v.y sin t, v.y cos t - v.x sin t).
    static engine::Vector2 NormalizedInputRelativeToCamera(engine::Vector2 v, float headingRadians);
    // The camera's heading about the vertical axis (0..360 degrees) in radians; 0 without a camera.
    static float CameraYOffsetRadians(const engine::Transform* camera);
    // The scene's camera tagged "MainCamera", enabled or not; null when there is none.
    static engine::Camera* FindMainCamera();

private:
    bool _active = true;
    engine::Ref<RunnerJoystick> _joystick;
    engine::Ref<engine::Transform> _mainCamera;
};

}  // namespace fendrel
