#pragma once

namespace fendrel {

// Fired when play starts a level.
struct StartLevelSignal {};

}  // namespace fendrel
