#pragma once

namespace fendrel {

// Registers the settings types and components of the meta-game: chapters and missions, locks,
// game upgrades, aircraft, skills and their cards, the stat services and the text palette. Call
// once at start-up beside RegisterGameContentTypes, before the catalogue is read; calling again
// is harmless.
void RegisterMetaGameContentTypes();

}  // namespace fendrel
