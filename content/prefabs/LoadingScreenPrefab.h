/*
 * Declares the builder that fills a root with the loading screen.
 */
#pragma once
#include "content/prefabs/SortOrders.h"
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"

namespace content {

void BuildLoadingScreen(engine::BuildContext& ctx, engine::GameObject& root);

}  // namespace content
