#pragma once
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"

namespace content {

// The object renderer's stage camera: it clears to transparent and sees the "Stage" layer only.
void BuildStageCamera(engine::BuildContext& ctx, engine::GameObject& root);

}  // namespace content
