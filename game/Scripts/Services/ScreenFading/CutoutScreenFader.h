#pragma once
// A curtain that closes a cut-out hole over the screen (full scale: open, scale 0: closed) with a
// "loading" text fading in over it. Its tweens run on game time, so it stands still while the
// game's time scale is 0. An interrupted animation is completed first, completion included.
#include "engine/core/Ref.h"
#include "engine/math/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/Scripts/Services/ScreenFading/ScreenFaderBase.h"

#include <functional>

namespace fendrel {

class CutoutScreenFader final : public ScreenFaderBase {
public:
    void ShowCurtainImmediate() override;
    void ShowCurtain(std::function<void()> onComplete = nullptr) override;
    void HideCurtainImmediate() override;
    void HideCurtain(std::function<void()> onComplete = nullptr) override;

    // For trying the curtain out by hand.
    void ShowTest() { ShowCurtain(); }
    void HideTest() { HideCurtain(); }

    // The uniform scale of the cut-out image and the alpha of the loading text.
    float CutoutScale() const { return _cutoutScale; }
    float TextAlpha() const { return _textAlpha; }

    // Scene data.
    void SetCutoutImage(engine::ui::Graphic* cutoutImage) { _cutoutImage = cutoutImage; }
    void SetLoadingTextImage(engine::ui::Graphic* loadingTextImage) { _loadingTextImage = loadingTextImage; }
    void SetMaxScale(float scale) { _maxScale = scale; }
    void SetHideDuration(float seconds) { _hideDuration = seconds; }
    void SetShowDuration(float seconds) { _showDuration = seconds; }
    void SetHideEase(engine::Ease ease) { _hideEase = ease; }
    void SetShowEase(engine::Ease ease) { _showEase = ease; }
    float MaxScale() const { return _maxScale; }
    float HideDuration() const { return _hideDuration; }
    float ShowDuration() const { return _showDuration; }

private:
    void Awake() override;
    void OnDestroy() override;
    void KillTweens();
    void SetCutoutScale(float scale);
    void SetTextAlpha(float alpha);
    engine::Tween ScaleCutoutTo(float scale, float duration, engine::Ease ease);
    engine::Tween FadeTextTo(float alpha, float duration, float delay);

    engine::Ref<engine::ui::Graphic> _cutoutImage;
    engine::Ref<engine::ui::Graphic> _loadingTextImage;
    float _cutoutScale = 0;
    float _textAlpha = 0;
    float _maxScale = 20;
    float _hideDuration = 0.7f;
    float _showDuration = 0.85f;
    engine::Ease _hideEase = engine::Ease::InQuint;
    engine::Ease _showEase = engine::Ease::OutQuint;
    engine::Tween _cutoutTween;
    engine::Tween _textTween;
};

}  // namespace fendrel
