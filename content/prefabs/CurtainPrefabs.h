#pragma once
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"

namespace content {

// Above everything but the UI blocker.
constexpr int kCurtainSortingOrder = 100;
constexpr int kUIBlockerSortingOrder = 200;

// The alpha curtain: a black full-screen image faded in and out on real time.
void BuildAlphaCurtain(engine::BuildContext& ctx, engine::GameObject& root);
// The UI blocker: a clear full-screen image that catches every touch while it is up.
void BuildUIBlocker(engine::BuildContext& ctx, engine::GameObject& root);

} // namespace content
