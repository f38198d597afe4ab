/*
 * Answers a click with a haptic pulse and a punch of the object's scale. Awake subscribes to the
 * button, so the button must be set before then; OnDestroy ends both the subscription and the
 * running tween.
 */
#include "game/Scripts/UI/Animations/ButtonScaleAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace fendrel {

void ButtonScaleAnimation::Construct(ISfxPlayer* sfxPlayer, IHapticsService* hapticsService) {
    _sfxPlayer = sfxPlayer;
    _hapticsService = hapticsService;
}

void ButtonScaleAnimation::Awake() {
    if (_button) {
        // The subscription goes with the component (OnDestroy), so `this` cannot outlive it.
        _click = _button->OnClick().Subscribe([this] { OnClick(); });
    }
}

void ButtonScaleAnimation::OnDestroy() {
    _click.Unsubscribe();
    _scaleTween.Kill();
}

void ButtonScaleAnimation::OnClick() {
    if (_hapticsService != nullptr) {
        _hapticsService->Haptic(HapticTypes::MediumImpact);
    }
    // The old punch has to end before the scale is reset, or it would go on writing its own values
    // over the new one.
    _scaleTween.Kill();
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vector3::One());
    _scaleTween = engine::DOPunchScale(transform, engine::Vector3::One() * PunchScale, Duration, 10, 1.0f)
                      .SetUpdate(true);
}

}  // namespace fendrel
