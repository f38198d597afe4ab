#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/tween/Tweens.h"

namespace fendrel {

void ProgressBarDisplay::SetRenderer(engine::Renderer* renderer) {
    _renderer = renderer;
    _hasBlock = false;
    // A pooled bar wakes when first lent and first fills at a first hit, both mid-flight: the
    // room for its fill is made now, when it is built, in the block and in the renderer that
    // copies it.
    if (_renderer != nullptr) {
        _fillId = engine::ShaderIds::Fill();
        _propertyBlock.Reserve(kBlockRoom);
        _renderer->ReservePropertyBlock(kBlockRoom);
    }
}

void ProgressBarDisplay::Awake() {
    if (_renderer != nullptr) {
        TakeBlock();
    }
}

void ProgressBarDisplay::TakeBlock() {
    _renderer->GetPropertyBlock(_propertyBlock);
    _hasBlock = true;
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
        TakeBlock();
    }
    _propertyBlock.SetFloat(_fillId, _currentProgress);
    _renderer->SetPropertyBlock(_propertyBlock);
}

void ProgressBarDisplay::OnDestroy() {
    _tween.Kill();
}

}  // namespace fendrel
