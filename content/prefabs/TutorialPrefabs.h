#pragma once
// The tutorial overlay: its own canvas over every pop-up, a dim with the hole, the tap button in
// the hole and the pointing hand. It starts hidden; a tutorial step shows it.
#include "engine/di/Prefab.h"

#include <string>

namespace content {

void BuildTutorialOverlay(engine::BuildContext& ctx, engine::GameObject& root);
// Its root is a UI rectangle (the canvas sits on it).
engine::GameObject& CreateTutorialOverlayRoot(engine::BuildContext& ctx, std::string name,
                                              engine::Transform* parent);
const engine::Prefab& TutorialOverlayPrefab();

}  // namespace content
