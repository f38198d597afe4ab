#pragma once
// A pooled bar whose fill is a health pool's share of its maximum. It listens to one health at a
// time and never dereferences one it no longer listens to. Bars are not placed over their units.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace fendrel {

class IHealth;
class IPool;

class HealthBar final : public engine::Component, public IPoolable {
public:
    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    // Scene data.
    void SetFillImage(engine::ui::Image* fillImage) { _fillImage = fillImage; }

    // Keeps its arguments and listens to `health` in place of the health it listened to before.
    void Initialize(IPool& pool, IHealth& health, engine::ui::RectTransform* canvasRect,
                    engine::Camera* camera);
    // Refills the bar and hands it back to its pool.
    void ReturnToPool();

    engine::ui::Image* FillImage() const { return _fillImage.Get(); }
    engine::Camera* Camera() const { return _camera.Get(); }

private:
    void OnDestroy() override { _hpChanged = engine::Subscription(); }
    void SetFill(float amount);

    engine::Ref<engine::ui::Image> _fillImage;
    engine::Ref<engine::Camera> _camera;
    IPool* _pool = nullptr;
    IHealth* _health = nullptr;
    engine::ui::RectTransform* _canvasRectTransform = nullptr;
    engine::Subscription _hpChanged;
    engine::Ref<engine::Component> _originalPrefab;
};

}  // namespace fendrel
