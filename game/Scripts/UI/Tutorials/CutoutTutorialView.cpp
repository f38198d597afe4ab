/*
 * Runs the overlay from Show to tap. Show stores the target and its factors, places the hole and
 * fades the overlay in; LateUpdate then repeats the placement through Track while a target lives.
 * Tapped forgets the target, fades out and raises OnClicked. Both fades share one tween handle, so
 * each kills the other before it starts.
 */
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UiTweens.h"

namespace fendrel {

void CutoutTutorialView::Show(engine::ui::RectTransform& target, float handZRotation,
                              engine::Vector2 handPivotInsideButton, float widthMultiplier,
                              float heightMultiplier) {
    _handPivotInsideButton = handPivotInsideButton;
    _cutoutWidthMultiplier = widthMultiplier;
    _cutoutHeightMultiplier = heightMultiplier;
    if (engine::Transform* rotator = _parts.handRotatorTransform.Get()) {
        rotator->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, handZRotation));
    }
    // Dropping the old subscription first keeps a repeated Show from leaving two handlers for one
    // tap.
    _tapClick = {};
    if (engine::ui::Button* tap = _parts.tapButton.Get()) {
        _tapClick = tap->OnClick().Subscribe([this] { Tapped(); });
    }
    _targetRectTransform = &target;
    // Placed before the overlay is activated, so it does not appear with the hole still at the
    // previous target.
    Track();

    // A fade-out still running would otherwise finish later and deactivate the overlay that is
    // being shown.
    _fadeTween.Kill();
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
    GetGameObject().SetActive(true);
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        _fadeTween =
            engine::ui::DOFade(*group, 1.0f, FadeInSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    }
}

void CutoutTutorialView::EnableTapButton(bool enable) {
    if (engine::ui::Button* tap = _parts.tapButton.Get();
        tap != nullptr && tap->GetGameObject().ActiveSelf() != enable) {
        tap->GetGameObject().SetActive(enable);
    }
}

void CutoutTutorialView::LateUpdate() {
    Track();
}

void CutoutTutorialView::Track() {
    engine::ui::RectTransform* target = _targetRectTransform.Get();
    engine::ui::RectTransform* hole = _parts.cutoutMaskRT.Get();
    if (target == nullptr || hole == nullptr) {
        return;
    }
    // With the same pivot, equal positions make the two rectangles line up, whatever pivot the
    // target uses.
    hole->SetPivot(target->Pivot());
    hole->SetPosition(target->Position());
    // Every canvas shares one pixel space; the hole's units are its canvas's, so the target's
    // on-screen size is divided by that canvas's scale.
    const engine::Vector3 targetScale = target->LossyScale();
    engine::Vector3 canvasScale = engine::Vector3::One();
    if (const engine::ui::Canvas* canvas = _parts.tutorialCanvas.Get()) {
        canvasScale = canvas->GetTransform().LocalScale();
    }
    const engine::Vector2 size = target->Size();
    // For example, a target 200 wide at scale 1.5, under a canvas scale of 2 and a multiplier of
    // 1.2, gives 200 * 0.75 * 1.2 = 180.
    const float width = size.x * (targetScale.x / canvasScale.x) * _cutoutWidthMultiplier;
    const float height = size.y * (targetScale.y / canvasScale.y) * _cutoutHeightMultiplier;
    hole->SetSizeDelta({width, height});

    if (engine::ui::RectTransform* hand = _parts.handPivotRectTransform.Get()) {
        const bool shown = target->GetGameObject().ActiveInHierarchy();
        if (hand->GetGameObject().ActiveSelf() != shown) {
            hand->GetGameObject().SetActive(shown);
        }
        // The pivot is a fraction of the hole's half size: at width 180, an x of 0.5 moves the
        // hand 45 units, and 1 moves it 90.
        hand->SetAnchoredPosition(
            {width * 0.5f * _handPivotInsideButton.x, height * 0.5f * _handPivotInsideButton.y});
    }
}

void CutoutTutorialView::Tapped() {
    _fadeTween.Kill();
    // Without a target Track returns early, so the hole stays where it is during the fade-out.
    _targetRectTransform = nullptr;
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        // The callback holds a Ref instead of this, so it finds null if the object is destroyed
        // before the fade ends.
        engine::Ref<engine::GameObject> overlay = &GetGameObject();
        _fadeTween = engine::ui::DOFade(*group, 0.0f, FadeOutSeconds)
                         .SetEase(engine::Ease::Linear)
                         .SetUpdate(true)
                         .OnComplete([overlay] {
                             if (engine::GameObject* go = overlay.Get()) {
                                 go->SetActive(false);
                             }
                         });
    } else {
        GetGameObject().SetActive(false);
    }
    _tapClick = {};
    // Raised last, so a listener that calls Show again does not have its new target, fade and
    // subscription undone here.
    OnClicked.Invoke();
}

void CutoutTutorialView::OnDestroy() {
    _fadeTween.Kill();
    _tapClick = {};
}

}  // namespace fendrel
