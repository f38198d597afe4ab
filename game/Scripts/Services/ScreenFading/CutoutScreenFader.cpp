/*
 * Animates two values, the scale of the cut-out and the alpha of the loading text, each with its
 * own tween. Showing shrinks the hole from _maxScale to 0 and brings the text in late; hiding
 * reverses both. Only the cut-out tween carries a completion, so the caller's callback waits for
 * the hole and not for the text.
 */
#include "game/Scripts/Services/ScreenFading/CutoutScreenFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweens.h"

#include <utility>

namespace fendrel {

namespace {
// The loading text fades over a quarter of the show duration, in both directions.
constexpr float kTextFadeShare = 0.25f;
// With the default show duration of 0.85 s the text waits 0.34 s and fades for 0.2125 s, so it is
// fully visible at 0.5525 s, before the hole has closed.
constexpr float kTextShowDelayShare = 0.4f;
// Also a share of the show duration: by default the text starts to fade at 0.2125 s and is gone at
// 0.425 s, within the 0.7 s hide.
constexpr float kTextHideDelayShare = 0.25f;
}  // namespace

void CutoutScreenFader::Awake() {
    GetGameObject().SetActive(false);
    SetCutoutScale(_maxScale);
    SetTextAlpha(0);
}

void CutoutScreenFader::OnDestroy() {
    // Completing the cut-out tween still runs a pending callback, so a caller waiting for the
    // curtain is answered. The text tween has no completion and is just dropped.
    _cutoutTween.Kill(true);
    _textTween.Kill(false);
}

void CutoutScreenFader::ShowCurtainImmediate() {
    GetGameObject().SetActive(true);
    _cutoutTween.Kill(true);
    SetCutoutScale(0);
    SetTextAlpha(1);
}

void CutoutScreenFader::ShowCurtain(std::function<void()> onComplete) {
    GetGameObject().SetActive(true);
    KillTweens();
    SetCutoutScale(_maxScale);
    SetTextAlpha(0);
    _cutoutTween =
        ScaleCutoutTo(0, _showDuration, _showEase).OnComplete([onComplete = std::move(onComplete)] {
            // The callback is optional, and calling an empty std::function would throw.
            if (onComplete) {
                onComplete();
            }
        });
    _textTween = FadeTextTo(1, kTextFadeShare * _showDuration, kTextShowDelayShare * _showDuration);
}

void CutoutScreenFader::HideCurtainImmediate() {
    KillTweens();
    SetCutoutScale(_maxScale);
    SetTextAlpha(1);
    GetGameObject().SetActive(false);
}

void CutoutScreenFader::HideCurtain(std::function<void()> onComplete) {
    KillTweens();
    SetCutoutScale(0);
    SetTextAlpha(1);
    _cutoutTween = ScaleCutoutTo(_maxScale, _hideDuration, _hideEase)
                       .OnComplete([this, onComplete = std::move(onComplete)] {
                           GetGameObject().SetActive(false);
                           if (onComplete) {
                               onComplete();
                           }
                       });
    _textTween = FadeTextTo(0, kTextFadeShare * _showDuration, kTextHideDelayShare * _showDuration);
}

void CutoutScreenFader::KillTweens() {
    // Both tweens must end before their values are reset; a tween left running would keep writing
    // over the new start values.
    _cutoutTween.Kill(true);
    _textTween.Kill(true);
}

engine::Tween CutoutScreenFader::ScaleCutoutTo(float scale, float duration, engine::Ease ease) {
    return engine::Tweens::To([this] { return _cutoutScale; }, [this](float s) { SetCutoutScale(s); }, scale,
                              duration)
        .SetEase(ease)
        .SetTarget(this);
}

engine::Tween CutoutScreenFader::FadeTextTo(float alpha, float duration, float delay) {
    return engine::Tweens::To([this] { return _textAlpha; }, [this](float a) { SetTextAlpha(a); }, alpha,
                              duration)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetTarget(this);
}

void CutoutScreenFader::SetCutoutScale(float scale) {
    _cutoutScale = scale;
    if (engine::ui::Graphic* image = _cutoutImage.Get()) {
        image->GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
    }
}

void CutoutScreenFader::SetTextAlpha(float alpha) {
    _textAlpha = alpha;
    if (engine::ui::Graphic* text = _loadingTextImage.Get()) {
        text->SetAlpha(alpha);
    }
}

}  // namespace fendrel
