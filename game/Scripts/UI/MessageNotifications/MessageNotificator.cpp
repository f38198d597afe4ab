/*
 * Plays a toast as a chain of tweens. The fade in and the rise start together, the end of the rise
 * starts a timed wait, the end of the wait starts the fade out, and that one switches the object
 * off. Two tween handles hold whichever stage is running, so killing both stops the chain at any
 * point. Awake has to come before the first show, because it records the rest position that the
 * rise is measured from.
 */
#include "game/Scripts/UI/MessageNotifications/MessageNotificator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace fendrel {

namespace {
constexpr float kFadeSeconds = 0.2f;
constexpr float kRiseSeconds = 0.25f;
}  // namespace

// The rest position is read once, before any rise has moved the rect. Reading it later would let
// shows add up, each starting where the last one ended.
void MessageNotificator::Awake() {
    if (engine::ui::RectTransform* rect = _parts.rectTransform.Get()) {
        _initialAnchorPosition = rect->AnchoredPosition();
    }
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        group->GetGameObject().SetActive(false);
    }
}

void MessageNotificator::OnDestroy() {
    _moveTween.Kill();
    _fadeTween.Kill();
}

void MessageNotificator::ShowNotification(std::string_view text, float displayDuration) {
    if (engine::ui::Text* label = _parts.messageLabel.Get()) {
        label->SetText(text);
    }
    Show(displayDuration);
}

void MessageNotificator::Show(float displayDuration) {
    // Both handles have to go: a wait or fade out left over from the previous toast would
    // otherwise hide the new one early.
    _moveTween.Kill();
    _fadeTween.Kill();
    engine::ui::CanvasGroup* group = _parts.canvasGroup.Get();
    engine::ui::RectTransform* rect = _parts.rectTransform.Get();
    if (group == nullptr || rect == nullptr) {
        return;
    }
    group->SetAlpha(0.0f);
    rect->SetAnchoredPosition(_initialAnchorPosition);
    group->GetGameObject().SetActive(true);

    _fadeTween = engine::ui::DOFade(*group, 1.0f, kFadeSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    const engine::Ref<MessageNotificator> self(this);
    // The target is absolute: from a rest y of 100 and the default rise of 600 it ends at 700,
    // however often it is shown. The wait begins only when the rise ends, so a display time of 1 s
    // starts the fade out about 1.25 s after the call.
    _moveTween = engine::ui::DOAnchorPosY(*rect, _initialAnchorPosition.y + _parts.moveYBy, kRiseSeconds)
                     .SetEase(engine::Ease::OutSine)
                     .SetUpdate(true)
                     .OnComplete([self, displayDuration] {
                         if (MessageNotificator* toast = self.Get()) {
                             // Kept as the movement, so that a new toast cancels the wait too.
                             toast->_moveTween = engine::Tweens::DelayedCall(
                                 displayDuration,
                                 [self] {
                                     if (MessageNotificator* shown = self.Get()) {
                                         shown->FadeOut();
                                     }
                                 },
                                 true);
                         }
                     });
}

void MessageNotificator::FadeOut() {
    engine::ui::CanvasGroup* group = _parts.canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    const engine::Ref<engine::ui::CanvasGroup> target(group);
    // Held in the fade handle, so a new show can kill it before its completion deactivates the
    // object.
    _fadeTween = engine::ui::DOFade(*group, 0.0f, kFadeSeconds)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .OnComplete([target] {
                         if (target) {
                             target->GetGameObject().SetActive(false);
                         }
                     });
}

}  // namespace fendrel
