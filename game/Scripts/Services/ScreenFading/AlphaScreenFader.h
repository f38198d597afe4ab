#pragma once
// A curtain that fades a full-screen image in and out on real time, so it also runs while the game
// is paused. A fade interrupted by another call is completed first: its completion runs (a hide's
// completion deactivates the curtain object) before the new fade starts.
#include "engine/core/Ref.h"
#include "engine/math/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Services/ScreenFading/ScreenFaderBase.h"

#include <functional>

namespace fendrel {

class AlphaScreenFader final : public ScreenFaderBase {
public:
    void ShowCurtainImmediate() override;
    void ShowCurtain(std::function<void()> onComplete = nullptr) override;
    void HideCurtainImmediate() override;
    void HideCurtain(std::function<void()> onComplete = nullptr) override;

    // The alpha of the fade image (0 open, 1 closed).
    float Alpha() const { return _alpha; }

    // Scene data.
    void SetFadeImage(engine::ui::Graphic* fadeImage) { _fadeImage = fadeImage; }
    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    void SetFadeInEase(engine::Ease ease) { _fadeInEase = ease; }
    void SetFadeOutEase(engine::Ease ease) { _fadeOutEase = ease; }
    float FadeDuration() const { return _fadeDuration; }

private:
    void Awake() override;
    void OnDestroy() override;
    void SetAlpha(float alpha);
    engine::Tween FadeTo(float alpha, engine::Ease ease);

    engine::Ref<engine::ui::Graphic> _fadeImage;
    float _alpha = 0;
    float _fadeDuration = 0.5f;
    engine::Ease _fadeInEase = engine::Ease::Linear;
    engine::Ease _fadeOutEase = engine::Ease::Linear;
    engine::Tween _fadeTween;
};

}  // namespace fendrel
