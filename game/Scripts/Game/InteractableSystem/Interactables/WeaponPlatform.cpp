/*
 * Animates a weapon stand with separate move, spin and scale tweens on its own transform, so a
 * held child follows along. Each tween is killed before its successor starts, or two would fight
 * over one value.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponPlatform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace fendrel {

void WeaponPlatform::Put(engine::Transform& child) {
    engine::Transform& self = GetTransform();
    child.SetParent(&self, false);
    child.SetLocalPosition(_offset);
    child.SetLocalEulerAngles({-30, 0, 0});
    child.SetLocalScale({2, 2, 2});
    _rotateLocalTween.Kill();
    // The spin restarts from zero, since an interrupted one can stop at any angle.
    self.SetLocalEulerAngles(engine::Vector3::Zero());
    // FastBeyond360 is needed for a full turn: the end angle equals the start, and the shortest
    // way would be no turn at all.
    _rotateLocalTween =
        engine::DOLocalRotate(self, {0, 360, 0}, _rotationDuration, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
}

void WeaponPlatform::Enable(bool value) {
    _scaleLocalTween.Kill();
    GetGameObject().SetActive(value);
    if (value) {
        GetTransform().SetLocalScale(engine::Vector3::Zero());
        _scaleLocalTween = engine::DOScale(GetTransform(), engine::Vector3::One(), _scaleDuration)
                               .SetEase(engine::Ease::OutBack);
    }
}

void WeaponPlatform::MoveLocal(engine::Vector3 position) {
    _moveLocalTween.Kill();
    _rotateLocalTween.Kill();
    // A hidden stand is placed at once, so it is already in position when shown.
    if (!GetGameObject().ActiveInHierarchy()) {
        GetTransform().SetLocalPosition(position);
        return;
    }
    _moveLocalTween =
        engine::DOLocalMove(GetTransform(), position, _moveDuration).SetEase(engine::Ease::OutBack);
}

void WeaponPlatform::OnDestroy() {
    _moveLocalTween.Kill();
    _rotateLocalTween.Kill();
    _scaleLocalTween.Kill();
}

}  // namespace fendrel
