#pragma once
// The code that the content folder names: every settings type, component type, prefab builder and
// scene builder the manifest and the JSON files refer to. Call once at start-up, before the
// catalogue is read or validated; calling again is harmless.
namespace content {

void RegisterAll();

}  // namespace content
