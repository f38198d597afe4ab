#pragma once
// A pooled floating number: it pops over a world point, rises with it, shrinks and fades, and goes
// back to the pool a second of game time after it appeared (frozen while the time scale is 0).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

#include <cstdint>
#include <string>

namespace engine {
class Camera;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace fendrel {

class IPool;

class DamageText final : public engine::Component, public IPoolable {
public:
    static constexpr float kLifetime = 1.0f;

    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }
    // Lays the label out once with the widest number it shows.
    void WarmUp() override;

    void SetLabel(engine::ui::Text* label) { _damageText = label; }
    void Play(IPool& pool, float damage, engine::Vector3 worldPosition, engine::ui::RectTransform* canvasRect,
              engine::Camera* camera);

    // The number shown for a damage: rounded half to even (saturating), at least 1, short from 10000.
    static std::string NumberText(float damage);
    // The higher the camera, the smaller the number; clamped to the size range.
    static int FontSize(float cameraHeight, engine::Vector2 sizes = {35, 50},
                        engine::Vector2 heights = {22.65f, 31.31f});
    // The canvas point over `world`, scaled by `scale`; zero without a camera.
    static engine::Vector3 CanvasPoint(const engine::Camera* camera, const engine::ui::RectTransform& canvas,
                                       engine::Vector3 world, engine::Vector2 scale);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void KillTweens();
    void Follow();

    engine::ui::Text* _damageText = nullptr;
    bool _stayInFixedPosition = true;
    engine::Vector2 _minMaxFontSize{35, 50};
    engine::Vector2 _minMaxCameraHeight{22.65f, 31.31f};
    engine::Tween _punchTween;
    engine::Tween _scaleTween;
    engine::Tween _fadeTween;
    engine::Tween _moveTween;
    engine::Vector3 _worldPosition;
    engine::ui::RectTransform* _canvasRT = nullptr;
    engine::Camera* _camera = nullptr;
    IPool* _pool = nullptr;
    float _age = 0.0f;
    engine::Ref<engine::Component> _originalPrefab;
};

}  // namespace fendrel
