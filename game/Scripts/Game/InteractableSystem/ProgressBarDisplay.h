#pragma once
// A world-space bar drawn by a material whose "_Fill" is the filled share (0 empty, 1 full).
#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/tween/Tween.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace fendrel {

class ProgressBarDisplay final : public engine::Component {
public:
    static constexpr float kDefaultTweenDuration = 0.1f;

    void SetRenderer(engine::Renderer* renderer);
    // A new fill starts from the value the running one has reached.
    void UpdateProgress(float progress);
    float CurrentProgress() const { return _currentProgress; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The fill and a few overrides a builder may have set beside it.
    static constexpr size_t kBlockRoom = 4;

    void Apply(float value);
    void TakeBlock();

    engine::Renderer* _renderer = nullptr;
    engine::MaterialPropertyBlock _propertyBlock;
    bool _hasBlock = false;
    int _fillId = -1;
    float _currentProgress = 0.0f;
    float _tweenDuration = kDefaultTweenDuration;
    engine::Tween _tween;
};

}  // namespace fendrel
