/*
 * Drives one float of an object with a single reusable tween, whose every step goes through Apply.
 * Awake sets the start value and builds the tween paused; Restart and PlayBackwards then replay
 * it, building it again if it is no longer active.
 */
#include "engine/ui/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void TweenAnimation::Awake() {
    Apply(_settings.from);
    Build();
    if (_settings.playOnAwake) {
        _tween.Restart(true);
    }
}

void TweenAnimation::OnDestroy() {
    // The tween's callback holds a raw pointer to this component, so the tween must not outlive
    // it.
    _tween.Kill();
}

void TweenAnimation::Build() {
    _tween = Tweens::ToFloat(_settings.from, _settings.to, _settings.duration, [this](float v) { Apply(v); })
                 .SetEase(_settings.ease)
                 .SetDelay(_settings.delay)
                 .SetUpdate(_settings.unscaled)
                 .SetLoops(_settings.loops, _settings.loopType)
                 .SetAutoKill(false)
                 .SetTarget(this);
    // Building alone must not start the motion; Awake, Restart or PlayBackwards decides when it
    // runs.
    _tween.Pause();
}

void TweenAnimation::Restart() {
    if (!_tween.IsActive()) {
        Build();
    }
    // Puts the start value on screen at once, so it also shows during the delay.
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
        case Value::AnchoredY:
            if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform())) {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, value});
            }
            break;
    }
}

}  // namespace engine::ui
