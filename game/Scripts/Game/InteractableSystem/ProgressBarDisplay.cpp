#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace fendrel {

void ProgressBarDisplay::SetRenderer(engine::Renderer* renderer) {
    _renderer = renderer;
    _hasBlock = false;
}

void ProgressBarDisplay::Awake() {
    if (_renderer != nullptr) {
        _renderer->GetPropertyBlock(_propertyBlock);
        _hasBlock = true;
    }
}

void ProgressBarDisplay::UpdateProgress(float progress) {
    _tween.Kill();
    _tween = engine::Tweens::ToFloat(_currentProgress, progress, _tweenDuration,
                                     [this](float value) { Apply(value); })
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(this);
}

void ProgressBarDisplay::Apply(float value) {
    _currentProgress = value;
    if (_renderer == nullptr) {
        return;
    }
    if (!_hasBlock) {
        _renderer->GetPropertyBlock(_propertyBlock);
        _hasBlock = true;
    }
    _propertyBlock.SetFloat("_Fill", _currentProgress);
    _renderer->SetPropertyBlock(_propertyBlock);
}

void ProgressBarDisplay::OnDestroy() {
    _tween.Kill();
}

}  // namespace fendrel
