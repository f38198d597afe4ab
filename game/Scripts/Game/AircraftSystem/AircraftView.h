#pragma once
// An aircraft as the menus show it: wing smoke, a gentle hover, and a size that grows with the
// distance it is seen from.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/AircraftSystem/WingVisualEffect.h"

namespace fendrel {

class AircraftView final : public engine::Component {
public:
    void EnableWingEffect(bool value);
    void SetWingEffectColor(engine::Color color);
    void EnableFlyAnimation(bool value);
    void ViewScale(float distance);
    void SetRootScale(float value);
    void UpdateDesign() {}

    // Scale factor t for a distance: 0 at the near end, 1 at the far one.
    static float ScaleFactor(float distance, float minDistance, float maxDistance);

    // Template data.
    void SetParts(engine::Transform* root, WingVisualEffect* wingEffect, engine::GameObject* wingTrail) {
        _root = root;
        _wingEffect = wingEffect;
        _wingTrail = wingTrail;
    }
    void SetScaleRange(engine::Vector2 minMaxScale, float minDistance, float maxDistance) {
        _minMaxScale = minMaxScale;
        _minDistance = minDistance;
        _maxDistance = maxDistance;
    }
    const engine::Tween& FlyTween() const { return _flyTween; }

private:
    void OnDestroy() override { _flyTween.Kill(false); }

    engine::Ref<engine::Transform> _root;
    engine::Ref<WingVisualEffect> _wingEffect;
    engine::Ref<engine::GameObject> _wingTrail;
    engine::Vector2 _minMaxScale{1.0f, 2.0f};
    float _minDistance = 200.0f;
    float _maxDistance = 1500.0f;
    engine::Tween _flyTween;
};

}  // namespace fendrel
