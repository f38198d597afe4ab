#pragma once

namespace fendrel {

// The one list of what content may hold: the game's settings types (by the names JSON gives in
// "$type"), the components JSON layouts may place, and the rules that span several assets. Call
// once at start-up, before the catalogue is read; calling again is harmless.
void RegisterContentTypes();

}  // namespace fendrel
