#pragma once
// An idle animation that plays on its own while its object is active: the object bobs up and down
// (local y) or breathes (uniform scale) around where it stood when the animation started, easing
// in and out and going back and forth without end. Nothing drives it; deactivating the object
// stops it and puts the object back at rest.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace fendrel {

class IdleTweenAnimation final : public engine::Component {
public:
    enum class Value { Bob, Breathe };

    struct Settings {
        Value value = Value::Bob;
        // Bob: world units above rest at the top; Breathe: the scale's share above rest.
        float amplitude = 0.25f;
        // One way, rest to the far end.
        float halfPeriod = 0.8f;
    };

    void SetSettings(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }
    bool IsPlaying() const { return _tween.IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Settings _settings;
    engine::Vector3 _restPosition;
    engine::Vector3 _restScale = engine::Vector3::One();
    engine::Tween _tween;
};

}  // namespace fendrel
