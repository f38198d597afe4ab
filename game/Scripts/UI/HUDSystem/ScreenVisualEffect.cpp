/*
 * Flashes an image by tweening its alpha up and back, and stretches the damage overlay to the
 * physical screen edges. Awake derives the two colours that PlayImageAnimation tweens between, so
 * it has to run first. The image ends up clear and disabled whether a flash completes or OnDisable
 * cuts it short.
 */
#include "game/Scripts/UI/HUDSystem/ScreenVisualEffect.h"

#include "engine/core/GameObject.h"
#include "engine/platform/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"

namespace fendrel {

void ScreenVisualEffect::Awake() {
    _rectTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (engine::ui::Image* image = _image.Get()) {
        // Both colours keep the image's RGB and differ only in alpha, so an image authored at
        // alpha 0.4 still flashes up to 1.
        _originColor = image->GetColor();
        _originColor.a = 0.0f;
        _targetColor = image->GetColor();
        _targetColor.a = 1.0f;
    }
}

void ScreenVisualEffect::PlayImageAnimation() {
    // A flash still running is stopped first, so two tweens don't drive the same image.
    _animation.Kill();
    engine::ui::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    image->SetColor(_originColor);
    image->SetEnabled(true);
    const engine::Ref<engine::ui::Image> target(image);
    const engine::Color origin = _originColor;
    // Each leg takes half of _duration and the leg count is even, so the Yoyo ends on clear: 0.5 s
    // and 2 flashes give four legs of 0.25 s.
    _animation = engine::ui::DOColor(*image, _targetColor, _duration * 0.5f)
                     .SetLoops(_flashCount * 2, engine::LoopType::Yoyo)
                     .OnComplete([target, origin] {
                         if (engine::ui::Image* shown = target.Get()) {
                             shown->SetColor(origin);
                             shown->SetEnabled(false);
                         }
                     });
}

void ScreenVisualEffect::OnDisable() {
    _animation.Kill();
    if (engine::ui::Image* image = _image.Get()) {
        image->SetColor(_originColor);
        image->SetEnabled(false);
    }
}

OverlayOffsets OverlayOffsetsFor(float safeAreaY, float safeAreaHeight, float screenHeight,
                                 float canvasScale) {
    // Screen pixels become canvas units only through the canvas scale; a scale of 0 (a canvas not
    // laid out yet) is taken as 1.
    const float scale = canvasScale > 0.0f ? canvasScale : 1.0f;
    // A safe area starting at 100 and 2200 high, on a 2400 screen at scale 2, gives bottom -50 and
    // top 50.
    return {-safeAreaY / scale, (screenHeight - (safeAreaHeight + safeAreaY)) / scale};
}

void HUDSceenEffectDisplay::Initialize() {
    ScreenVisualEffect* effect = _damageEffect.Get();
    engine::ui::RectTransform* rect = effect != nullptr ? effect->RectTransform() : nullptr;
    if (rect == nullptr) {
        // The effect caches its rectangle in Awake; until that has run, its transform is read
        // directly.
        if (effect != nullptr) {
            rect = dynamic_cast<engine::ui::RectTransform*>(&effect->GetTransform());
        }
        if (rect == nullptr) {
            return;
        }
    }
    const engine::ScreenRect safe = engine::Screen::SafeArea();
    const engine::ui::Canvas* canvas = rect->GetGameObject().GetComponentInParent<engine::ui::Canvas>(true);
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const OverlayOffsets offsets =
        OverlayOffsetsFor(safe.y, safe.height, static_cast<float>(engine::Screen::Height()), scale);
    rect->SetAnchors({rect->AnchorMin().x, 0.0f}, {rect->AnchorMax().x, 1.0f});
    rect->SetOffsetMin({rect->OffsetMin().x, offsets.bottom});
    rect->SetOffsetMax({rect->OffsetMax().x, offsets.top});
}

void HUDSceenEffectDisplay::DamageEffect() {
    if (ScreenVisualEffect* effect = _damageEffect.Get()) {
        effect->PlayImageAnimation();
    }
}

}  // namespace fendrel
