#pragma once
// Plays a view's authored animations forwards (show) or backwards (hide) and calls back once the
// longest of them has ended, on real time so that views also animate while the game is paused.
// A new play drops the callback of the previous one: a view shown again during its hide never
// runs that hide's completion.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TweenAnimation.h"

#include <vector>

namespace fendrel {

class AnimationsPlayer final : public engine::Component {
public:
    // Scene data.
    void SetAnimations(std::vector<engine::ui::TweenAnimation*> animations);

    // Closures of up to 24 bytes are kept inline: a show or hide does not touch the heap.
    using Callback = engine::InlineFunction<void(), 24>;

    void Play(Callback onComplete);
    void PlayReverse(Callback onComplete);

    float LongestDuration() const { return _longestDuration; }
    float LongestReverseDuration() const { return _longestReverseDuration; }

private:
    void Awake() override;
    void OnDestroy() override;
    void CancelPendingCallback();
    void Schedule(float seconds, Callback onComplete);

    std::vector<engine::Ref<engine::ui::TweenAnimation>> _animations;
    float _longestDuration = 0.0f;
    float _longestReverseDuration = 0.0f;
    engine::Tween _callbackDelayTween;
};

}  // namespace fendrel
