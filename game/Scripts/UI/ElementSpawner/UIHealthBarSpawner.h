#pragma once
// Hands out pooled health bars under itself and listens for the end of each requested health.
// Nothing in the game asks for a bar yet: its bars stay where the pool put them (the origin), and
// it never takes one back.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Scripts/UI/ElementSpawner/HealthBar.h"
#include "game/Scripts/UI/ElementSpawner/IHealthBarSpawner.h"

#include <vector>

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace fendrel {

class IPool;

class UIHealthBarSpawner final : public engine::Component, public IHealthBarSpawner {
public:
    void Construct(IPool& pool) { _pool = &pool; }
    // Scene data.
    void SetParts(HealthBar* healthBarPrefab, engine::ui::RectTransform* canvasRectTransform) {
        _healthBarPrefab = healthBarPrefab;
        _canvasRectTransform = canvasRectTransform;
    }

    void Request(IHealth& health) override;
    void Dispose(IHealth& health) override;

private:
    // One per request: a health requested twice is listened to twice, and each Dispose drops one.
    struct HpEndedListener {
        IHealth* health;
        engine::Subscription hpEnded;
    };

    void HpEnded(IHealth& health) { Dispose(health); }
    // A health destroyed while listened to leaves a dead token and a stale address behind: drop
    // them before comparing addresses, so that a new health made at the same place is not confused
    // with it.
    void ForgetGoneHealths();

    engine::Ref<HealthBar> _healthBarPrefab;
    engine::ui::RectTransform* _canvasRectTransform = nullptr;
    IPool* _pool = nullptr;
    engine::Ref<engine::Camera> _camera;
    std::vector<HpEndedListener> _hpEndedListeners;
};

}  // namespace fendrel
