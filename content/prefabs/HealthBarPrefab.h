#pragma once
#include "engine/di/Prefab.h"

namespace content {

// The pooled health bar: a filled bar in the segment colours, full when made.
void RegisterHealthBarPrefab();

}  // namespace content
