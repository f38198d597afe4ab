/*
 * Turns drag events into a spin of the shown model and switches the stage camera with the
 * visibility of the picture. OnDrag only records speed and distance; Update applies and decays
 * them, then rotates the model back once the speed is zero. The camera state is checked again each
 * frame, since the image can be hidden or lose its texture without a call to this component.
 */
#include "game/Scripts/UI/AircraftViewSystem/ObjectRenderDisplay.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/UI/UIObjectRenderSystem/CameraObjectRenderer.h"

namespace fendrel {

void ObjectRenderDisplay::SetRawImage(std::shared_ptr<engine::Texture> texture,
                                      engine::GameObject* renderObject, CameraObjectRenderer* stageCamera) {
    if (engine::ui::RawImage* image = _parts.rawImage.Get()) {
        image->SetTexture(std::move(texture));
    }
    _renderObject = renderObject;
    if (renderObject != nullptr) {
        // Whatever rotation the model has now becomes the one it swings back to, so hand it over
        // in its rest pose.
        _originRotation = renderObject->GetTransform().Rotation();
    }
    if (_stageCamera.Get() != stageCamera) {
        // Must precede the assignment: SetStageCameraOn acts on the stored stage, and the old
        // camera would otherwise be left on.
        SetStageCameraOn(false);
        _stageCamera = stageCamera;
    }
    UpdateStageCamera(IsActiveAndEnabled());
}

void ObjectRenderDisplay::OnDrag(engine::ui::PointerEventData& data) {
    if (!_renderObject) {
        return;
    }
    _isDrag = true;
    // Every drag event refills the full speed, so the coast is timed from the last movement.
    _currentSpeed = _parts.rotationSpeed;
    // A movement of 80 counts as 50, and one of -80 as -50.
    _dragDelta = engine::Mathf::Clamp(data.delta.x, -MaxDragDelta, MaxDragDelta);
}

void ObjectRenderDisplay::OnEndDrag(engine::ui::PointerEventData&) {
    _isDrag = false;
}

void ObjectRenderDisplay::Update() {
    UpdateStageCamera(true);
    engine::GameObject* object = _renderObject.Get();
    if (object == nullptr) {
        return;
    }
    engine::Transform& transform = object->GetTransform();
    // A finger held still keeps this branch active even at zero speed, so the model does not swing
    // back under it.
    if (_isDrag || _currentSpeed != 0.0f) {
        const float deltaTime = engine::Time::DeltaTime();
        const float decay = _parts.returnSpeed * deltaTime;
        // With the default speed 30 and decay of 10 per second, the speed lasts three seconds
        // after the last drag event.
        _currentSpeed = engine::Mathf::MoveTowards(_currentSpeed, 0.0f, decay);
        _dragDelta = engine::Mathf::MoveTowards(_dragDelta, 0.0f, decay);
        // For a frame of 0.02 s after a drag of 50, the decayed values are 29.8 and 49.8, giving
        // about -29.7 degrees. World space keeps the axis upright however the model is tilted.
        transform.Rotate(engine::Vector3::Up(), _currentSpeed * -_dragDelta * deltaTime,
                         engine::Space::World);
        return;
    }
    // Unscaled time lets the return run while the game is paused; a frame of 0.02 s turns at most
    // 3.6 degrees.
    transform.SetRotation(engine::Quaternion::RotateTowards(
        transform.Rotation(), _originRotation, ReturnDegreesPerSecond * engine::Time::UnscaledDeltaTime()));
}

void ObjectRenderDisplay::UpdateStageCamera(bool displayActive) {
    const engine::ui::RawImage* image = _parts.rawImage.Get();
    SetStageCameraOn(displayActive && image != nullptr && image->Enabled() &&
                     image->GetGameObject().ActiveInHierarchy() && image->GetTexture() != nullptr);
}

void ObjectRenderDisplay::SetStageCameraOn(bool on) {
    if (CameraObjectRenderer* stage = _stageCamera.Get()) {
        if (engine::Camera* camera = stage->Camera(); camera != nullptr && camera->Enabled() != on) {
            camera->SetEnabled(on);
        }
    }
}

}  // namespace fendrel
