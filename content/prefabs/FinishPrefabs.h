#pragma once
// The finish's templates: a finish block (3.8 u cube of three ranks with its health on the face),
// the finish wall of blocks with its controller, the checkered finish gate and the striped zone.
#include "engine/di/Prefab.h"

#include <cstdint>

namespace fendrel {
class FinishBlockController;
}  // namespace fendrel

namespace content {

inline constexpr float kFinishBlockSize = 3.8f;
inline constexpr float kFinishRowSpacing = 6.0f;
inline constexpr float kFinishColumnSpacing = 4.0f;
inline constexpr int32_t kFinishColumns = 5;
inline constexpr float kFinishWidth = 22.0f;

void BuildFinishBlock(engine::BuildContext& ctx, engine::GameObject& root);
// A wall of `rows` rows of five blocks under `root`, the first row at the root and the others
// 6 u further ahead each, with the controller that sizes their health; `multiplier` scales it.
// The blocks are the controller's, row by row.
fendrel::FinishBlockController& BuildFinishWall(engine::BuildContext& ctx, engine::GameObject& root,
                                                int32_t rows, float multiplier = 1.0f);
engine::PrefabBuilder FinishGateBuilder(float width = kFinishWidth);
engine::PrefabBuilder FinishZoneBuilder(float width = kFinishWidth);
void RegisterFinishPrefabs();

}  // namespace content
