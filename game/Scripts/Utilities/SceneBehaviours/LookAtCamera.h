#pragma once
// A billboard: the object faces the main camera every frame, and after every other per-frame
// update takes the camera's forward axis, so the late step wins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}  // namespace engine

namespace fendrel {

class LookAtCamera final : public engine::Component {
protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace fendrel
