/*
 * Looks up a mission's health range, falling back to a default.
 */
#include "game/Scripts/Game/InteractableSystem/FinishSettings.h"

#include <algorithm>

namespace fendrel {

engine::Vector2 FinishSettings::GetRange(int32_t mission) const {
    // "Last" is the last key as authored, not the largest.
    bool any = false;
    int32_t lastKey = 0;
    for (const auto& pair : _ranges) {
        lastKey = pair.Key;
        any = true;
    }
    if (!any) {
        return kDefaultRange;
    }
    // With keys 1, 2 and 5, mission 9 reads key 5, while mission 3 finds no entry and gets the
    // default range.
    const engine::Vector2* range = _ranges.Find(std::min(lastKey, mission));
    return range != nullptr ? *range : kDefaultRange;
}

void FinishSettings::Validate(engine::ValidationContext& context) const {
    context.Require(_ranges.Count() > 0, "_ranges", "holds at least one mission");
}

}  // namespace fendrel
