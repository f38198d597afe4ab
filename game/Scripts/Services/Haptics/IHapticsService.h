#pragma once
#include "engine/platform/haptics/Haptics.h"

namespace fendrel {

// The presets of the haptics library that the game plays, by their numbers.
enum class HapticTypes : int { LightImpact = 4, MediumImpact = 5, LightestImpact = 9 };

// Touch feedback, played only while the player's vibration setting is on.
class IHapticsService {
public:
    virtual ~IHapticsService() = default;
    virtual void Haptic(HapticTypes hapticType) = 0;
};

}  // namespace fendrel
