#pragma once

namespace fendrel {

// Fired when the player reaches the finish gate.
struct WinLevelSignal {};

}  // namespace fendrel
