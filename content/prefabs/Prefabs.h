#pragma once
// The prefab builders of the content, registered under the names manifest.json gives them.
namespace content {

void RegisterPrefabs();

}  // namespace content
