/*
 * Animates a tab button between its selected and unselected looks. Awake puts the caption and
 * canvas in the unselected state and records the layout's preferred size, which the unselect
 * animation returns to. Both Play methods kill the running tweens before starting new ones, and
 * each tween is kept in a member so that the next call or OnDestroy can stop it. Missing parts are
 * skipped one by one.
 */
#include "game/Scripts/UI/TabsMenuSystem/TabButtonAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"

namespace fendrel {

void TabButtonAnimator::Awake() {
    if (engine::ui::Canvas* canvas = _parts.canvas.Get()) {
        canvas->SetOverrideSorting(false);
    }
    if (engine::ui::Text* text = _parts.textLabel.Get()) {
        // Only the alpha changes, so the caption keeps its tint for the later fade in.
        engine::Color color = text->GetColor();
        color.a = 0.0f;
        text->SetColor(color);
    }
    // Both sizes are 0 until this runs, so an unselect played earlier would shrink the tab's
    // minimum size to nothing.
    if (const engine::ui::LayoutElement* layout = _parts.layoutElement.Get()) {
        _preferredWidth = layout->PreferredWidth();
        _preferredHeight = layout->PreferredHeight();
    }
}

void TabButtonAnimator::KillTweens() {
    // The list holds addresses, so Kill acts on the members themselves and not on copies.
    for (engine::Tween* tween :
         {&_minSizeTween, &_iconTween, &_textTween, &_textFadeTween, &_selectedTween, &_backFadeTween}) {
        if (tween->IsActive()) {
            tween->Kill();
        }
    }
}

void TabButtonAnimator::PlaySelectAnimation() {
    // A quick change of tabs can arrive mid-animation; two live tweens on one property would fight
    // over its value.
    KillTweens();
    if (engine::ui::Canvas* canvas = _parts.canvas.Get()) {
        canvas->SetOverrideSorting(true);
    }
    if (engine::ui::LayoutElement* layout = _parts.layoutElement.Get()) {
        _minSizeTween = engine::ui::DOMinSize(*layout, {_selectedWidth, _selectedHeight}, kSizeDuration);
    }
    if (engine::ui::Image* icon = _parts.iconImage.Get()) {
        _iconTween = engine::DOScale(icon->GetTransform(), _selectedIconScale, kScaleDuration);
    }
    if (engine::ui::Text* text = _parts.textLabel.Get()) {
        _textTween = engine::DOScale(text->GetTransform(), _selectedTextScale, kScaleDuration);
        _textFadeTween = engine::ui::DOFade(*text, 1.0f, kFadeDuration);
    }
    if (engine::ui::Image* back = _parts.selectedBack.Get()) {
        _backFadeTween = engine::ui::DOFade(*back, 1.0f, kFadeDuration);
    }
    if (engine::ui::RectTransform* rect = _parts.selectedBackRect.Get()) {
        rect->GetGameObject().SetActive(true);
        // The pop restarts from zero on each select, whatever scale the last one reached. OutBack
        // overshoots 1 before settling on it.
        rect->SetLocalScale(engine::Vector3::Zero());
        _selectedTween = engine::DOScale(*rect, 1.0f, kScaleDuration).SetEase(engine::Ease::OutBack);
    }
}

void TabButtonAnimator::PlayUnselectAnimation() {
    KillTweens();
    if (engine::ui::LayoutElement* layout = _parts.layoutElement.Get()) {
        _minSizeTween = engine::ui::DOMinSize(*layout, {_preferredWidth, _preferredHeight}, kSizeDuration);
    }
    if (engine::ui::Image* icon = _parts.iconImage.Get()) {
        _iconTween = engine::DOScale(icon->GetTransform(), 1.0f, kScaleDuration);
    }
    if (engine::ui::Text* text = _parts.textLabel.Get()) {
        _textTween = engine::DOScale(text->GetTransform(), 1.0f, kScaleDuration);
        _textFadeTween = engine::ui::DOFade(*text, 0.0f, kFadeDuration);
    }
    if (engine::ui::Image* back = _parts.selectedBack.Get()) {
        _backFadeTween = engine::ui::DOFade(*back, 0.0f, kFadeDuration);
    }
    // The background object is switched off at once, with no shrink tween.
    if (engine::ui::RectTransform* rect = _parts.selectedBackRect.Get()) {
        rect->GetGameObject().SetActive(false);
    }
    // The canvas drops back to normal sorting right away, while the size and scale tweens are
    // still running.
    if (engine::ui::Canvas* canvas = _parts.canvas.Get()) {
        canvas->SetOverrideSorting(false);
    }
}

}  // namespace fendrel
