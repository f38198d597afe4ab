/*
 * Builds tweens that read and write one UI property through a pair of small lambdas. The lambdas
 * outlive the call, so they hold a copied pointer to the component, and SetTarget ties the tween
 * to that component so the pointer is not used after it is gone. Any new tween here needs the same
 * SetTarget call.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

Tween DOFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(g);
}

// Tweens the whole Color, alpha included, so the end colour must carry the alpha it should finish
// with.
Tween DOColor(Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    return Tweens::To([g] { return g->GetColor(); }, [g](const Color& c) { g->SetColor(c); }, end, duration)
        .SetTarget(g);
}

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(g);
}

// The end value is passed on as given; no range is applied here.
Tween DOFillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return Tweens::To([i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end, duration)
        .SetTarget(i);
}

// Each step goes through SetValue, so whatever that does on a change happens all along the tween,
// not just at its end.
Tween DOValue(Slider& slider, float end, float duration) {
    Slider* s = &slider;
    return Tweens::To([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, end, duration)
        .SetTarget(s);
}

// Writes both axes at every step, so it overrides a DOAnchorPosX or DOAnchorPosY running on the
// same rectangle, or is overridden by it, depending on which writes last.
Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition(); },
                      [r](const Vector2& p) { r->SetAnchoredPosition(p); }, end, duration)
        .SetTarget(r);
}

Tween DOAnchorPosX(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition().x; },
                      [r](float x) {
                          // The other axis is read at the time of writing, not when the tween is
                          // made. That lets an X and a Y tween run together: with y at 25, a step
                          // to x = 50 writes (50, 25) and leaves the other tween's progress alone.
                          r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                      },
                      end, duration)
        .SetTarget(r);
}

Tween DOAnchorPosY(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->AnchoredPosition().y; },
                      [r](float y) {
                          r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                      },
                      end, duration)
        .SetTarget(r);
}

Tween DOSizeDelta(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->SizeDelta(); }, [r](const Vector2& s) { r->SetSizeDelta(s); }, end,
                      duration)
        .SetTarget(r);
}

// Width and height travel as one Vector2 under a single duration; to move just one of them, pass
// the current value of the other as its end.
Tween DOMinSize(LayoutElement& element, Vector2 end, float duration) {
    LayoutElement* e = &element;
    return Tweens::To(
               [e] {
                   return Vector2{e->MinWidth(), e->MinHeight()};
               },
               [e](const Vector2& v) {
                   e->SetMinWidth(v.x);
                   e->SetMinHeight(v.y);
               },
               end, duration)
        .SetTarget(e);
}

Tween DOPreferredSize(LayoutElement& element, Vector2 end, float duration) {
    LayoutElement* e = &element;
    return Tweens::To(
               [e] {
                   return Vector2{e->PreferredWidth(), e->PreferredHeight()};
               },
               [e](const Vector2& v) {
                   e->SetPreferredWidth(v.x);
                   e->SetPreferredHeight(v.y);
               },
               end, duration)
        .SetTarget(e);
}

}  // namespace engine::ui
