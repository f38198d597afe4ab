#pragma once
// Does the first-use work of a UI tree ahead of time, for instances that wait in a pool until
// play needs them: each rectangle's list of behaviours is sized for the behaviours on its object,
// and each graphic builds its mesh once with what it shows now (a text lays itself out, sizing
// its layout buffers). Shown later with no more than that, the tree needs no new memory.
namespace engine {
class GameObject;
}

namespace engine::ui {

void WarmUp(GameObject& root);

}  // namespace engine::ui
