#pragma once
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"

namespace content {

// Above the game's screens, below the curtain.
constexpr int kLoadingScreenSortingOrder = 50;

void BuildLoadingScreen(engine::BuildContext& ctx, engine::GameObject& root);

} // namespace content
