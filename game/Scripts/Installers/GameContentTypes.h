#pragma once

namespace fendrel {

// Registers the game's settings types (by the names JSON gives in "$type") and the components
// JSON layouts may place. Call once at start-up, before the catalogue is read; calling again is
// harmless.
void RegisterGameContentTypes();

}  // namespace fendrel
