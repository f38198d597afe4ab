#pragma once
// TweenAnimation: an authored animation of one value of its object (the canvas group's alpha, or
// the uniform scale), from one value to another, with a duration, a delay and an ease. It is built
// once, kept alive after it ends, and driven from outside: Restart plays it from the start after its
// delay; PlayBackwards plays it from where it stands back to the start, without the delay. It runs
// on real time when `unscaled` is set, so a view animates while the game is paused.
//
// The animation takes its value's start at once when it is made (Awake), so an object that shows
// with a fade starts invisible rather than flashing at full alpha for a frame. An idle loop (a
// bobbing hint) sets `loops` (-1: forever) and `playOnAwake`, and then needs nobody to drive it.
#include "engine/core/Component.h"
#include "engine/math/Easing.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class TweenAnimation final : public Component {
public:
    // AnchoredY: the rectangle's anchored position along y (x is kept).
    enum class Value { Alpha, Scale, AnchoredY };

    struct Settings {
        Value value = Value::Alpha;
        float from = 0.0f;
        float to = 1.0f;
        float duration = 0.25f;
        float delay = 0.0f;
        Ease ease = Ease::OutQuad;
        bool unscaled = true;
        int loops = 1;
        LoopType loopType = LoopType::Yoyo;
        bool playOnAwake = false;
    };

    void SetSettings(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }
    float Duration() const { return _settings.duration; }
    float Delay() const { return _settings.delay; }

    void Restart();
    void PlayBackwards();

private:
    void Awake() override;
    void OnDestroy() override;
    void Apply(float value);
    void Build();

    Settings _settings;
    Tween _tween;
};

}  // namespace engine::ui
