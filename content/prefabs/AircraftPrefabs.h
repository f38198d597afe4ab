#pragma once
// The four aircraft templates: one composed mesh each on the visual child that the runner leans,
// and the weapon mount points under the root, so that guns keep pointing ahead whatever the lean.
#include "engine/di/Prefab.h"

namespace content {

inline constexpr const char* kPlayerControlsKey = "ctrl_player";

void BuildPipit(engine::BuildContext& ctx, engine::GameObject& root);
void BuildBramblejet(engine::BuildContext& ctx, engine::GameObject& root);
void BuildStormcrane(engine::BuildContext& ctx, engine::GameObject& root);
void BuildSolsticeKite(engine::BuildContext& ctx, engine::GameObject& root);

}  // namespace content
