/*
 * Starts a group of animations together and runs one callback after the longest, using a single
 * delayed call instead of listening to the animations. Awake measures the durations, Play and
 * PlayReverse start the animations, and Schedule arms the callback. Animations must therefore be
 * set before Awake, or the callback comes after the wrong time.
 */
#include "game/Scripts/UI/Animations/AnimationsPlayer.h"

#include "engine/tween/Tweens.h"

#include <algorithm>

namespace fendrel {

void AnimationsPlayer::SetAnimations(std::vector<engine::ui::TweenAnimation*> animations) {
    _animations.assign(animations.begin(), animations.end());
}

void AnimationsPlayer::Awake() {
    // The durations are read once: later changes to the animations are not seen.
    _longestDuration = 0.0f;
    _longestReverseDuration = 0.0f;
    for (const auto& animation : _animations) {
        if (!animation) {
            continue;
        }
        // Start delays count only forwards. For 0.3 s with a delay of 0.2 s beside 0.4 s without
        // one, Play waits 0.5 s and PlayReverse 0.4 s.
        _longestDuration = std::max(_longestDuration, animation->Duration() + animation->Delay());
        _longestReverseDuration = std::max(_longestReverseDuration, animation->Duration());
    }
}

void AnimationsPlayer::OnDestroy() {
    _callbackDelayTween.Kill(false);
}

void AnimationsPlayer::Play(Callback onComplete) {
    for (const auto& animation : _animations) {
        if (animation) {
            animation->Restart();
        }
    }
    // Done here rather than in Schedule, which returns early on an empty callback; the previous
    // callback must be dropped in that case too.
    CancelPendingCallback();
    Schedule(_longestDuration, std::move(onComplete));
}

void AnimationsPlayer::PlayReverse(Callback onComplete) {
    for (const auto& animation : _animations) {
        if (animation) {
            animation->PlayBackwards();
        }
    }
    CancelPendingCallback();
    Schedule(_longestReverseDuration, std::move(onComplete));
}

void AnimationsPlayer::CancelPendingCallback() {
    // Killing a delayed call with completion drops its callback.
    _callbackDelayTween.Kill(true);
    _callbackDelayTween = {};
}

void AnimationsPlayer::Schedule(float seconds, Callback onComplete) {
    if (!onComplete) {
        return;
    }
    // With no live animations the wait is zero, but the callback is still scheduled.
    _callbackDelayTween = engine::Tweens::DelayedCall(seconds, [callback = std::move(onComplete)] {
                              callback();
                          }).SetTarget(this);
}

}  // namespace fendrel
