/*
 * Picks an enemy template by index and checks that the list is not empty.
 */
#include "game/Scripts/Game/InteractableSystem/EnemySettings.h"

#include <algorithm>

namespace fendrel {

engine::AssetReference EnemySettings::GetEnemyReference(int index) const {
    if (_references.empty()) {
        return {};
    }
    const int last = static_cast<int>(_references.size()) - 1;
    // With three templates, index 7 gives the last one and -1 the first.
    return _references[static_cast<size_t>(std::clamp(index, 0, last))];
}

void EnemySettings::Validate(engine::ValidationContext& context) const {
    context.Require(!_references.empty(), "_references", "holds at least one enemy template");
}

}  // namespace fendrel
