#pragma once
// Tweens of UI values: fades and colours of graphics and canvas groups, anchored positions and
// sizes, slider values, fill amounts and layout sizes. Each is Tweens::To on the value's getter
// and setter with the component as its target, so it dies with the component and
// Tweens::Kill(component) finds it.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tweens.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class LayoutElement;
class RectTransform;
class Slider;

Tween DOFade(Graphic& graphic, float endAlpha, float duration);
Tween DOColor(Graphic& graphic, const Color& end, float duration);
Tween DOFade(CanvasGroup& group, float endAlpha, float duration);
Tween DOFillAmount(Image& image, float end, float duration);
Tween DOValue(Slider& slider, float end, float duration);
Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween DOAnchorPosX(RectTransform& rect, float end, float duration);
Tween DOAnchorPosY(RectTransform& rect, float end, float duration);
Tween DOSizeDelta(RectTransform& rect, Vector2 end, float duration);
// A layout element's min and preferred sizes (both axes; negative components leave that size unset
// when the tween writes it).
Tween DOMinSize(LayoutElement& element, Vector2 end, float duration);
Tween DOPreferredSize(LayoutElement& element, Vector2 end, float duration);

}  // namespace engine::ui
