#pragma once
// The loot box model shown by the loot-box pop-up: a navy box with a gold band and lid, the
// animator's timing, and the lid that bounces and flies off with a burst of gold cubes.
#include "engine/di/Prefab.h"

namespace content {

// How much larger than its authored size (1.6 x 1.2 x 1.2 u) the model stands, so that it fills
// the stage camera's view at the box pose.
inline constexpr float kLootBoxModelScale = 14.0f;

void BuildLootBoxModel(engine::BuildContext& ctx, engine::GameObject& root);

}  // namespace content
