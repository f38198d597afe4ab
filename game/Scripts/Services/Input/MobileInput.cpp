/*
 * Turns the joystick's value by the camera's heading, so that steering follows the view and not
 * the world's axes. Construct looks the camera up once and passes it with the joystick to
 * Initialize, and Axis reads the value and the heading anew at each call. PCInput shares the
 * static helpers for the lookup, the heading and the turn.
 */
#include "game/Scripts/Services/Input/MobileInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Services/Input/RunnerJoystick.h"

#include <cmath>

namespace fendrel {

namespace {

// Searches depth first, a node before its children. A tagged object without a Camera component
// does not end the search: its children are still tried.
engine::Camera* FindTagged(engine::Transform& node) {
    if (node.GetGameObject().CompareTag(engine::Camera::kMainCameraTag)) {
        if (auto* camera = node.GetGameObject().GetComponent<engine::Camera>()) {
            return camera;
        }
    }
    for (engine::Transform* child : node.Children()) {
        if (engine::Camera* found = FindTagged(*child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

engine::Camera* MobileInput::FindMainCamera() {
    for (const auto& scene : engine::Engine::Current().Scenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (engine::Camera* found = FindTagged(root->GetTransform())) {
                return found;
            }
        }
    }
    return nullptr;
}

void MobileInput::Construct(IInputHandler& inputHandler) {
    engine::Camera* camera = FindMainCamera();
    Initialize(inputHandler.Joystick(), camera != nullptr ? &camera->GetTransform() : nullptr);
}

void MobileInput::Initialize(RunnerJoystick* joystick, engine::Transform* mainCamera) {
    _joystick = joystick;
    _mainCamera = mainCamera;
}

// Turns v clockwise by t, seen with x to the right and y up. At 90 degrees c is 0 and s is 1, so
// (0, 1) becomes (1, 0).
engine::Vector2 MobileInput::NormalizedInputRelativeToCamera(engine::Vector2 v, float t) {
    const float c = std::cos(t);
    const float s = std::sin(t);
    return {v.x * c + v.y * s, v.y * c - v.x * s};
}

float MobileInput::CameraYOffsetRadians(const engine::Transform* camera) {
    if (camera == nullptr) {
        return 0.0f;
    }
    return camera->EulerAngles().y * engine::Mathf::Deg2Rad;
}

engine::Vector2 MobileInput::Axis() const {
    // Switched off, the service reads the same as a centred stick.
    if (!_active || !_joystick) {
        return engine::Vector2::Zero();
    }
    return NormalizedInputRelativeToCamera(_joystick->JoystickValue(),
                                           CameraYOffsetRadians(_mainCamera.Get()));
}

}  // namespace fendrel
