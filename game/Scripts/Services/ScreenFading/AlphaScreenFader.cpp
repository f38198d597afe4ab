/*
 * Drives one alpha value between 0 and 1 and mirrors it onto the fade image. The show and hide
 * calls share a single tween handle, so they first end the running fade and then set their own
 * alpha. The animated ones go on to build a new tween through FadeTo.
 */
#include "game/Scripts/Services/ScreenFading/AlphaScreenFader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <utility>

namespace fendrel {

void AlphaScreenFader::Awake() {
    GetGameObject().SetActive(false);
    SetAlpha(0);
}

void AlphaScreenFader::OnDestroy() {
    _fadeTween.Kill(true);
}

void AlphaScreenFader::ShowCurtainImmediate() {
    GetGameObject().SetActive(true);
    _fadeTween.Kill(true);
    SetAlpha(1);
}

void AlphaScreenFader::ShowCurtain(std::function<void()> onComplete) {
    GetGameObject().SetActive(true);
    _fadeTween.Kill(true);
    SetAlpha(0);
    _fadeTween = FadeTo(1, _fadeInEase).OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) {
            onComplete();
        }
    });
}

void AlphaScreenFader::HideCurtainImmediate() {
    _fadeTween.Kill(true);
    SetAlpha(0);
    GetGameObject().SetActive(false);
}

void AlphaScreenFader::HideCurtain(std::function<void()> onComplete) {
    _fadeTween.Kill(true);
    SetAlpha(1);
    _fadeTween = FadeTo(0, _fadeOutEase).OnComplete([this, onComplete = std::move(onComplete)] {
        // Deactivation comes before the callback, so a callback that shows the curtain again isn't
        // undone by it.
        GetGameObject().SetActive(false);
        if (onComplete) {
            onComplete();
        }
    });
}

engine::Tween AlphaScreenFader::FadeTo(float alpha, engine::Ease ease) {
    return engine::Tweens::To([this] { return _alpha; }, [this](float a) { SetAlpha(a); }, alpha,
                              _fadeDuration)
        .SetEase(ease)
        .SetUpdate(true)
        .SetTarget(this);
}

void AlphaScreenFader::SetAlpha(float alpha) {
    _alpha = alpha;
    // The value is stored even without an image, so the tween's getter and Alpha() keep working.
    if (engine::ui::Graphic* image = _fadeImage.Get()) {
        image->SetAlpha(alpha);
    }
}

}  // namespace fendrel
