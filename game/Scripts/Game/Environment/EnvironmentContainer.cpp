/*
 * Turns the progress counters into one level template. The mission picks a list of levels, with
 * fallbacks for missing missions, and LevelIndex picks the place in that list. Validate checks the
 * authored data for what this lookup relies on.
 */
#include "game/Scripts/Game/Environment/EnvironmentContainer.h"

#include <algorithm>
#include <string>

namespace fendrel {

namespace {
// Later levels cycle from this entry on, so a list must be longer than it to cycle at all.
constexpr int32_t kCycleStart = 3;
constexpr int32_t kMinimumLevels = kCycleStart + 1;
}  // namespace

int32_t EnvironmentContainer::LevelIndex(int32_t level, int32_t count) {
    if (count <= 0) {
        return -1;
    }
    if (level <= 0) {
        return 0;
    }
    if (level <= count) {
        return level - 1;
    }
    // Without this return a list of exactly three would divide by zero in the modulo below.
    if (count <= kCycleStart) {
        return count - 1;
    }
    // With 6 levels the cycle covers indices 3 to 5: level 7 gives 3, level 9 gives 5 and level 10
    // gives 3 again.
    return kCycleStart + (level - count - 1) % (count - kCycleStart);
}

const engine::AssetReference& EnvironmentContainer::FromList(
    const std::vector<engine::AssetReference>& levels, int32_t level) const {
    const int32_t index = LevelIndex(level, static_cast<int32_t>(levels.size()));
    return index < 0 ? _defaultReference : levels[static_cast<size_t>(index)];
}

const engine::AssetReference& EnvironmentContainer::GetMissionAssetReference(int32_t chapter, int32_t mission,
                                                                             int32_t level) const {
    // Redirected before the lookup, so the fallbacks below apply to the replaced number as well.
    if (mission == 1 && chapter > 1) {
        mission = 2;
    }
    if (const std::vector<engine::AssetReference>* levels = _missionReferences.Find(mission)) {
        return FromList(*levels, level);
    }
    bool any = false;
    int32_t largest = 0;
    for (const auto& pair : _missionReferences) {
        // The first key seeds the maximum, so the keys may come in any order and even be negative.
        largest = any ? std::max(largest, pair.Key) : pair.Key;
        any = true;
    }
    if (any && mission > largest) {
        return FromList(*_missionReferences.Find(largest), level);
    }
    // Reached by an empty table or a gap: with missions 1, 2 and 4, mission 3 ends here while
    // mission 7 plays the list of 4.
    return _defaultReference;
}

void EnvironmentContainer::Validate(engine::ValidationContext& context) const {
    context.Require(_missionReferences.Count() > 0, "_missionReferences", "needs at least one mission");
    for (const auto& pair : _missionReferences) {
        // Four is the shortest list that can cycle; each level past its end then repeats index 3.
        context.Require(static_cast<int32_t>(pair.Value.size()) >= kMinimumLevels, "_missionReferences",
                        "mission " + std::to_string(pair.Key) + " lists at least " +
                            std::to_string(kMinimumLevels) + " levels (it lists " +
                            std::to_string(pair.Value.size()) + ")");
        for (size_t i = 0; i < pair.Value.size(); ++i) {
            context.Require(
                pair.Value[i].RuntimeKeyIsValid(), "_missionReferences",
                "mission " + std::to_string(pair.Key) + " entry " + std::to_string(i) + " is set");
        }
    }
    context.Require(_tutorialReference.RuntimeKeyIsValid(), "_tutorialReference", "is set");
    context.Require(_defaultReference.RuntimeKeyIsValid(), "_defaultReference", "is set");
}

}  // namespace fendrel
