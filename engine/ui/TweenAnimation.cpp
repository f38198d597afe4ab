#include "engine/ui/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void TweenAnimation::Awake() {
    Apply(_settings.from);
    Build();
}

void TweenAnimation::OnDestroy() {
    _tween.Kill();
}

void TweenAnimation::Build() {
    _tween = Tweens::ToFloat(_settings.from, _settings.to, _settings.duration, [this](float v) { Apply(v); })
                 .SetEase(_settings.ease)
                 .SetDelay(_settings.delay)
                 .SetUpdate(_settings.unscaled)
                 .SetAutoKill(false)
                 .SetTarget(this);
    _tween.Pause();
}

void TweenAnimation::Restart() {
    if (!_tween.IsActive()) {
        Build();
    }
    Apply(_settings.from);
    _tween.Restart(true);
}

void TweenAnimation::PlayBackwards() {
    if (!_tween.IsActive()) {
        Build();
    }
    _tween.PlayBackwards();
}

void TweenAnimation::Apply(float value) {
    switch (_settings.value) {
        case Value::Alpha:
            if (auto* group = GetComponent<CanvasGroup>()) {
                group->SetAlpha(value);
            }
            break;
        case Value::Scale:
            GetTransform().SetLocalScale({value, value, value});
            break;
    }
}

}  // namespace engine::ui
