/*
 * Attaches a texture to the stage's camera, or detaches it by setting null; once the camera is
 * gone, both do nothing.
 */
#include "game/Scripts/UI/UIObjectRenderSystem/CameraObjectRenderer.h"

namespace fendrel {

void CameraObjectRenderer::SetTargetTexture(std::shared_ptr<engine::RenderTexture> texture) {
    if (engine::Camera* camera = _camera.Get()) {
        camera->SetTargetTexture(std::move(texture));
    }
}

void CameraObjectRenderer::ClearTarget() {
    if (engine::Camera* camera = _camera.Get()) {
        camera->SetTargetTexture(nullptr);
    }
}

}  // namespace fendrel
