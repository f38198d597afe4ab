#pragma once
// Load-time checks of the level objects a level layout composes: what each needs to work at all.
namespace engine {
class ContentView;
}  // namespace engine

namespace fendrel {

// Chests have a piece template and drones a barrel; a finish wall has two rows or more, a block
// for every place, and rows of at least 5 health for every mission's range.
void CheckLevelObjects(const engine::ContentView& content);

}  // namespace fendrel
