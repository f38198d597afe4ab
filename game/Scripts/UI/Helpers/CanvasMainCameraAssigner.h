#pragma once
// Gives a camera-space canvas the scene's main camera when it is created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace fendrel {

class CanvasMainCameraAssigner final : public engine::Component {
public:
    void SetCanvas(engine::ui::Canvas* canvas) { _canvas = canvas; }

private:
    void Awake() override;

    engine::Ref<engine::ui::Canvas> _canvas;
};

}  // namespace fendrel
