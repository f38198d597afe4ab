#pragma once

namespace fendrel {

// Declared on the signal bus for match modes; nothing fires it yet.
struct PlayerSpawnSignal {};

}  // namespace fendrel
