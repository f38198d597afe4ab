#pragma once

namespace fendrel {

// Fired when the player is killed at the finish wall.
struct LoseLevelSignal {};

}  // namespace fendrel
