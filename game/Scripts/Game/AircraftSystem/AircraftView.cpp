/*
 * Applies wing smoke, hover and distance-based size to whichever parts the template supplied; a
 * missing part is skipped.
 */
#include "game/Scripts/Game/AircraftSystem/AircraftView.h"

#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"

namespace fendrel {

float AircraftView::ScaleFactor(float distance, float minDistance, float maxDistance) {
    // Equal ends would divide zero by zero: then the view is either near or far.
    if (maxDistance == minDistance) {
        return distance > minDistance ? 1.0f : 0.0f;
    }
    // With the default range of 200 to 1500, a distance of 850 gives 650 / 1300 = 0.5. The clamp
    // stops at maxDistance rather than at the width of the range, so 1600 gives 1400 / 1300 and
    // Min is what holds the result at 1.
    return engine::Mathf::Min(
        1.0f, engine::Mathf::Clamp(distance - minDistance, 0.0f, maxDistance) / (maxDistance - minDistance));
}

void AircraftView::EnableWingEffect(bool value) {
    if (_wingEffect) {
        _wingEffect->GetGameObject().SetActive(value);
    }
    if (_wingTrail) {
        _wingTrail->SetActive(value);
    }
}

void AircraftView::SetWingEffectColor(engine::Color color) {
    if (_wingEffect) {
        _wingEffect->SetColor(color);
    }
}

void AircraftView::EnableFlyAnimation(bool value) {
    // The loop below is endless, so the earlier tween has to end first, or two would move the same
    // root.
    _flyTween.Kill(false);
    if (value && _root) {
        _flyTween = engine::DOLocalMoveY(*_root, 1.0f, 0.5f)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void AircraftView::ViewScale(float distance) {
    const float t = ScaleFactor(distance, _minDistance, _maxDistance);
    // Default scales 1 and 2 with t = 0.5 give 1.5.
    SetRootScale(_minMaxScale.x + (_minMaxScale.y - _minMaxScale.x) * t);
}

void AircraftView::SetRootScale(float value) {
    if (_root) {
        _root->SetLocalScale(engine::Vector3(value, value, value));
    }
}

}  // namespace fendrel
