#pragma once
#include "content/prefabs/SortOrders.h"
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"

namespace content {

// The alpha curtain: a black full-screen image faded in and out on real time.
void BuildAlphaCurtain(engine::BuildContext& ctx, engine::GameObject& root);
// The UI blocker: a clear full-screen image that catches every touch while it is up.
void BuildUIBlocker(engine::BuildContext& ctx, engine::GameObject& root);

}  // namespace content
