/*
 * Sets the canvas's world camera once, in Awake, so a later change of main camera isn't followed.
 */
#include "game/Scripts/UI/Helpers/CanvasMainCameraAssigner.h"

#include "engine/render/Camera.h"

namespace fendrel {

void CanvasMainCameraAssigner::Awake() {
    if (engine::ui::Canvas* canvas = _canvas.Get()) {
        canvas->SetWorldCamera(engine::Camera::Main());
    }
}

}  // namespace fendrel
