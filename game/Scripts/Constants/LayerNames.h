/*
 * Numbers seven physics layers from 9 to 15 and derives a one-bit mask from each number, so a
 * renumbered layer moves its mask with it.
 */
#pragma once
#include <cstdint>

namespace fendrel {

// The physics layers of the game and their one-bit masks.
struct LayerNames {
    static constexpr int PlayerLayer = 9;
    static constexpr int EnvironmentLayer = 10;
    static constexpr int UnitLayer = 11;
    static constexpr int ProjectileLayer = 12;
    static constexpr int PickableLayer = 13;
    static constexpr int ObstacleLayer = 14;
    static constexpr int InteractableLayer = 15;

    // Masks combine with a bitwise or: player and environment give 512 | 1024 = 1536.
    static constexpr int32_t PlayerLayerMask = 1 << PlayerLayer;
    static constexpr int32_t EnvironmentLayerMask = 1 << EnvironmentLayer;
    static constexpr int32_t UnitLayerMask = 1 << UnitLayer;
    static constexpr int32_t ProjectileLayerMask = 1 << ProjectileLayer;
    static constexpr int32_t PickableLayerMask = 1 << PickableLayer;
    static constexpr int32_t ObstacleLayerMask = 1 << ObstacleLayer;
    static constexpr int32_t InteractableLayerMask = 1 << InteractableLayer;
};

// Pins the first and last masks, 1 << 9 and 1 << 15, at compile time.
static_assert(LayerNames::PlayerLayerMask == 512 && LayerNames::InteractableLayerMask == 32768);

}  // namespace fendrel
