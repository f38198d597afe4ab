/*
 * Fires copies of a template on a timer: Update adds up frame time until Delay is reached, then
 * Fire launches one copy per barrel, or one from this object when no barrels are listed.
 */
#include "game/Scripts/Game/WeaponSystem/WeaponTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"

namespace fendrel {

using engine::Mathf;

float WeaponTest::Delay() const {
    const float x = (_fireRate - 100.0f) / 9900.0f;
    // With the default times, rate 100 gives k 1 and a delay of 1, rate 5050 gives 0.5 and 0.25,
    // and rate 10000 gives 0; rates outside that span are clamped.
    const float k = x < 0.0f ? 1.0f : 1.0f - Mathf::Min(x, 1.0f);
    return _minTime + (_maxTime - _minTime) * Mathf::Min(k * k, 1.0f);
}

void WeaponTest::Update() {
    if (_projectilePrefab == nullptr) {
        return;
    }
    _elapsed += engine::Time::DeltaTime();
    if (_elapsed < Delay()) {
        return;
    }
    // The excess is dropped, so a frame fires one volley at most.
    _elapsed = 0.0f;
    if (_barrels.empty()) {
        Fire(GetTransform());
        return;
    }
    for (const engine::Ref<engine::Transform>& barrel : _barrels) {
        if (engine::Transform* from = barrel.Get()) {
            Fire(*from);
        }
    }
}

void WeaponTest::Fire(engine::Transform& from) {
    engine::GameObject& copy = _projectilePrefab->InstantiateWithoutInjection();
    const engine::Vector3 start = from.Position();
    copy.GetTransform().SetPositionAndRotation(start, engine::Quaternion::Identity());
    engine::GameObject* flying = &copy;
    // Linear easing keeps the speed constant: by default 100 * 2 = 200 units over 2 seconds.
    engine::DOMove(copy.GetTransform(), start + from.Forward() * (_speed * _lifeTime), _lifeTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([flying] { engine::Destroy(*flying); });
}

}  // namespace fendrel
