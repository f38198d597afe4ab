#pragma once
// RectMask2D: clips everything below it (and its own graphic) to its rectangle, with a scissor:
// outside it nothing is drawn and nothing can be hit. Nested masks intersect. The clip is the
// screen-space bounding box of the rectangle, so a rotated mask clips to its bounds.
#include "engine/render/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectMask2D : public UiBehaviour {
public:
    Rect ScreenClipRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
};

}  // namespace engine::ui
