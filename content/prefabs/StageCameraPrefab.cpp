/*
 * Sets up a camera that draws a single layer on a transparent background and hands it to the
 * object renderer on the same root.
 */
#include "content/prefabs/StageCameraPrefab.h"

#include "content/scenes/Scenes.h"
#include "engine/render/Camera.h"
#include "game/Scripts/UI/UIObjectRenderSystem/CameraObjectRenderer.h"

namespace content {

void BuildStageCamera(engine::BuildContext& ctx, engine::GameObject& root) {
    root.SetLayer(kStageLayer);
    auto& camera = ctx.Add<engine::Camera>(root);
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 0.0f});
    // One bit per layer: setting just this one hides the others.
    camera.SetCullingMask(1u << kStageLayer);
    camera.SetFarClipPlane(200.0f);
    ctx.Add<fendrel::CameraObjectRenderer>(root).SetCamera(&camera);
}

}  // namespace content
