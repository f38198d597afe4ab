/*
 * Looks up a difficulty multiplier in two steps, chapter to table and then mission to modifier,
 * and answers 1 when either step finds nothing. A key past the largest falls back to the largest,
 * while a gap between keys does not.
 */
#include "game/Scripts/Game/InteractableSystem/InteractableModifier.h"

#include <algorithm>
#include <string>

namespace fendrel {
namespace {

// Returns false and leaves `largest` untouched for an empty dictionary. The first key is taken as
// it is, so negative keys work too.
template <class TValue>
bool LargestKey(const SerializableDictionary<int32_t, TValue>& dictionary, int32_t& largest) {
    bool any = false;
    for (const auto& pair : dictionary) {
        largest = any ? std::max(largest, pair.Key) : pair.Key;
        any = true;
    }
    return any;
}

}  // namespace

const InteractableModifier* InteractableModifierSettings::GetModifier(int32_t mission) const {
    if (const InteractableModifier* modifier = _modifiers.Find(mission)) {
        return modifier;
    }
    int32_t largest = 0;
    // With keys 1, 2 and 5, mission 7 reads key 5, but mission 3 gets null.
    if (LargestKey(_modifiers, largest) && mission > largest) {
        return _modifiers.Find(largest);
    }
    return nullptr;
}

void InteractableModifierSettings::Validate(engine::ValidationContext& context) const {
    context.Require(_modifiers.Count() > 0, "_modifiers", "needs at least one mission");
}

float InteractableModifierContainer::GetModifierValue(int32_t chapter, int32_t mission,
                                                      int32_t missionLevel) const {
    const InteractableModifierSettings* const* settings = _modifiers.Find(chapter);
    if (settings == nullptr) {
        int32_t largest = 0;
        if (!LargestKey(_modifiers, largest) || chapter <= largest) {
            return 1.0f;
        }
        settings = _modifiers.Find(largest);
    }
    // A chapter may be listed with a null table, so the pointer found is tested too.
    if (*settings == nullptr) {
        return 1.0f;
    }
    const InteractableModifier* modifier = (*settings)->GetModifier(mission);
    // A modifier of level 3 leaves mission level 2 at 1.
    return modifier != nullptr && missionLevel >= modifier->Level ? modifier->Multipler : 1.0f;
}

void InteractableModifierContainer::Validate(engine::ValidationContext& context) const {
    context.Require(_modifiers.Count() > 0, "_modifiers", "needs at least one chapter");
    for (const auto& pair : _modifiers) {
        context.Require(pair.Value != nullptr, "_modifiers",
                        "chapter " + std::to_string(pair.Key) + " names no modifier table");
    }
}

}  // namespace fendrel
