#pragma once

namespace fendrel {

// The win and lose screens show this long after the level ended, in real time (so also while the
// game is paused).
inline constexpr int kEndScreenDelayMs = 500;

}  // namespace fendrel
