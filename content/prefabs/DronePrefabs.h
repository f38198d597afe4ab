#pragma once
// The drone's templates (one barrel, two barrels, fast firing) and the rail drawn under a mover.
#include "engine/di/Prefab.h"

namespace fendrel {
class InteractableMove;
}  // namespace fendrel

namespace content {

enum class DroneKind { Single, Double, Fast };

engine::PrefabBuilder DroneBuilder(DroneKind kind);
// A yellow and black rail across a mover's path, `amplitude` to either side of its centre.
engine::PrefabBuilder MoverRailBuilder(float amplitude);
// Makes `object` swing `amplitude` units to either side of where it is placed at `speed` units a
// second, first to the right.
fendrel::InteractableMove& AddMover(engine::BuildContext& ctx, engine::GameObject& object, float amplitude,
                                    float speed);
void RegisterDronePrefabs();

}  // namespace content
