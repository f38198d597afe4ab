#pragma once
// A full-screen image that flashes: from clear to its own colour and back, a set number of times,
// on game time, then it is hidden again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace fendrel {

class ScreenVisualEffect final : public engine::Component {
public:
    void PlayImageAnimation();

    engine::ui::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    bool IsPlaying() const { return _animation.IsActive(); }

    // Scene data.
    void SetImage(engine::ui::Image* image) { _image = image; }
    void SetFlash(float duration, int32_t flashCount) {
        _duration = duration;
        _flashCount = flashCount;
    }

private:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override { _animation.Kill(); }

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Image> _image;
    engine::Tween _animation;
    engine::Color _originColor;
    engine::Color _targetColor;
    float _duration = 0.5f;
    int32_t _flashCount = 2;
};

// The HUD's damage overlay.
class HUDSceenEffectDisplay final : public engine::Component {
public:
    // Stretches the overlay from the screen's bottom edge to its top edge, past a parent that keeps
    // to the safe area.
    void Initialize();
    void DamageEffect();
    void Deinitialize() {}

    // Scene data.
    void SetDamageEffect(ScreenVisualEffect* damageEffect) { _damageEffect = damageEffect; }

private:
    engine::Ref<ScreenVisualEffect> _damageEffect;
};

struct OverlayOffsets {
    float bottom;  // the rectangle's bottom offset, canvas units (negative: below the parent)
    float top;     // its top offset, canvas units
};

// The vertical offsets that carry a rectangle anchored to a safe-area panel out to the physical
// screen edges. The safe area and the screen height are in pixels; the canvas scale turns them
// into canvas units.
OverlayOffsets OverlayOffsetsFor(float safeAreaY, float safeAreaHeight, float screenHeight,
                                 float canvasScale);

}  // namespace fendrel
