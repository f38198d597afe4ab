/*
 * Ties a pooled bar's fill to one health's change event: Initialize subscribes, each change sets
 * the fill from the reported percentage, and ReturnToPool hands the bar back.
 */
#include "game/Scripts/UI/ElementSpawner/HealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/HealthSystem/IHealth.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"

namespace fendrel {

void HealthBar::Initialize(IPool& pool, IHealth& health, engine::ui::RectTransform* canvasRect,
                           engine::Camera* camera) {
    _pool = &pool;
    _canvasRectTransform = canvasRect;
    _camera = engine::Ref<engine::Camera>(camera);
    // The previous health may be gone by now: dropping the token is all it takes to leave it.
    _hpChanged = engine::Subscription();
    _health = &health;
    _hpChanged = health.OnHpChanged().Subscribe(
        [this](IHealth& changed, const HealthEvent*) { SetFill(changed.CurrentHealthPercentage()); });
}

void HealthBar::ReturnToPool() {
    // Initialize does not touch the fill, so the next user starts from what is left here: a full
    // bar.
    SetFill(1.0f);
    if (_pool != nullptr) {
        _pool->ReturnComponent(*this);
    } else {
        // Without a pool the bar is only switched off.
        GetGameObject().SetActive(false);
    }
}

void HealthBar::SetFill(float amount) {
    if (engine::ui::Image* image = _fillImage.Get()) {
        image->SetFillAmount(amount);
    }
}

}  // namespace fendrel
