/*
 * Lends a pooled bar to each requested health and keeps one listener entry per request, until that
 * health ends or Dispose is called. After Initialize the bar follows the health on its own; the
 * entries here serve only the end event, whose handler goes through Dispose. Inactive entries are
 * swept out before the list is searched or extended, so an address is compared only while its
 * subscription is active.
 */
#include "game/Scripts/UI/ElementSpawner/UIHealthBarSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/HealthSystem/IHealth.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

#include <algorithm>

namespace fendrel {

void UIHealthBarSpawner::Request(IHealth& health) {
    // Looked up again whenever the reference is empty.
    if (!_camera) {
        _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    HealthBar* prefab = _healthBarPrefab.Get();
    if (_pool == nullptr || prefab == nullptr) {
        engine::Log::Error("UIHealthBarSpawner on {} has no {}", GetGameObject().Name(),
                           _pool == nullptr ? "pool" : "health-bar template");
        return;
    }
    HealthBar* bar = _pool->GetComponent(*prefab, engine::Vector3::Zero(), engine::Quaternion::Identity(),
                                         &GetTransform());
    if (bar == nullptr) {
        return;
    }
    bar->GetGameObject().SetActive(true);
    bar->Initialize(*_pool, health, _canvasRectTransform, _camera.Get());
    ForgetGoneHealths();
    _hpEndedListeners.push_back(
        {&health,
         health.OnHpEnded().Subscribe([this](IHealth& ended, const HealthEvent*) { HpEnded(ended); })});
}

void UIHealthBarSpawner::Dispose(IHealth& health) {
    ForgetGoneHealths();
    // New entries go to the back, so the oldest one for this health is dropped first. A health
    // without an entry changes nothing.
    const auto found =
        std::find_if(_hpEndedListeners.begin(), _hpEndedListeners.end(),
                     [&health](const HpEndedListener& listener) { return listener.health == &health; });
    if (found != _hpEndedListeners.end()) {
        // Safe while the health's event is dispatching: the event keeps the handler until it ends.
        _hpEndedListeners.erase(found);
    }
}

void UIHealthBarSpawner::ForgetGoneHealths() {
    std::erase_if(_hpEndedListeners,
                  [](const HpEndedListener& listener) { return !listener.hpEnded.Active(); });
}

}  // namespace fendrel
