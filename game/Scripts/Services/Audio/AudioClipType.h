/*
 * Identifies interface sounds by fixed 32-bit values, 0 to 2.
 */
#pragma once
#include <cstdint>

namespace fendrel {

enum class AudioClipType : int32_t { UIButtonClick = 0, UIGunEquip = 1, UIUpgrade = 2 };

}  // namespace fendrel
