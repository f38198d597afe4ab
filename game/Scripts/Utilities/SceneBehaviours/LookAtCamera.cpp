/*
 * Looks up the main camera once, in Awake, and turns the object by it in both update steps; while
 * the Ref is empty the rotation stays as it is.
 */
#include "game/Scripts/Utilities/SceneBehaviours/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace fendrel {

void LookAtCamera::Awake() {
    mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
}

void LookAtCamera::Update() {
    if (mainCamera) {
        GetTransform().LookAt(mainCamera->GetTransform().Position(), engine::Vector3::Up());
    }
}

void LookAtCamera::LateUpdate() {
    if (mainCamera) {
        GetTransform().SetForward(mainCamera->GetTransform().Forward());
    }
}

}  // namespace fendrel
