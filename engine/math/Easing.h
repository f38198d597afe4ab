#pragma once
// Easing functions for tweens: t in 0..1 maps to eased progress (0 at 0, 1 at 1, except where a
// flash ease ends on its start value). The classic Penner families plus the flash eases.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// overshootOrAmplitude: Back's overshoot, Elastic's amplitude (values below 1 act as 1), the
// number of flashes for the flash eases (an odd count ends on 1, an even one on 0; at least 1).
// period: Elastic's period (0 means 0.3, or 0.45 for InOutElastic); for the flash eases the
// decay in -1..1: 0 keeps every flash full, toward 1 the flashes shrink toward the final value
// as time passes, toward -1 they start small and grow.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

// The enumerator's name ("OutQuad"), matched case-insensitively.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
