/*
 * Runs the looping bounce of a preview. RewardAvailable first kills the running loop and puts the
 * body back to rest, since a bounce can be cut at any point, and only then starts a new one.
 */
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardPreview.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace fendrel {

engine::ui::RectTransform* DailyRewardPreview::Body() const {
    if (engine::ui::RectTransform* body = _parts.body.Get()) {
        return body;
    }
    // Null when the object's own transform is not a rectangle; RewardAvailable then does nothing
    // more.
    return dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
}

void DailyRewardPreview::RewardAvailable(bool value) {
    KillSequence();
    engine::ui::RectTransform* body = Body();
    if (body == nullptr) {
        return;
    }
    body->SetLocalScale(engine::Vector3(1, 1, 1));
    body->SetLocalRotation(engine::Quaternion::Identity());
    // OnDisable kills the loop and enabling does not bring it back, so RewardAvailable(true) has
    // to be called again once the object is active.
    if (!value || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const float scale = _parts.scaleFactor;
    const float duration = _parts.duration;
    _bounceSequence = engine::Tweens::NewSequence();
    // Append opens a step and Join runs beside it. With the default parts the body grows to 1.22
    // while shaking for 0.5 s, returns in 0.5 s and waits 0.5 s, so a round takes 1.5 s.
    _bounceSequence.Append(engine::DOScale(*body, scale, duration).SetEase(engine::Ease::OutBack))
        .Join(engine::DOPunchRotation(*body, engine::Vector3(0, 0, _parts.shake), duration, 10, 1.0f)
                  .SetEase(engine::Ease::OutBack))
        .Append(engine::DOScale(*body, 1.0f, duration).SetEase(engine::Ease::Linear))
        .Join(engine::DOLocalRotate(*body, engine::Vector3(0, 0, 0), duration).SetEase(engine::Ease::Linear))
        .AppendInterval(_parts.waitTime)
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace fendrel
