#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <memory>

namespace fendrel {

// The camera of one stage: it draws its model into the stage's texture, and lets go of the texture
// when it is switched off or destroyed.
class CameraObjectRenderer final : public engine::Component {
public:
    engine::Camera* Camera() const { return _camera.Get(); }
    void SetTargetTexture(std::shared_ptr<engine::RenderTexture> texture);

    // Template data.
    void SetCamera(engine::Camera* camera) { _camera = camera; }

private:
    void OnDisable() override { ClearTarget(); }
    void OnDestroy() override { ClearTarget(); }
    void ClearTarget();

    engine::Ref<engine::Camera> _camera;
};

}  // namespace fendrel
