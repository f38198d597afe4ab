#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/StatSystem/StatId.h"
#include "game/Scripts/Game/StatSystem/StatModifier.h"

#include <memory>
#include <vector>

namespace fendrel {

// One number of the player's build: a base value, the current value the modifiers make of it, and
// a progress toward the next step (the weapon capacity's). Modifiers apply in the order added.
class Stat {
public:
    Stat(StatId id, float value, bool isStatic);
    Stat(const Stat&) = delete;
    Stat& operator=(const Stat&) = delete;

    StatId Id() const { return _id; }
    float Value() const { return _value; }
    float CurrentValue() const { return _currentValue; }
    float CurrentProgress() const { return _currentProgress; }
    bool IsStatic() const { return _isStatic; }
    const std::vector<std::shared_ptr<StatModifier>>& Modifiers() const { return _modifiers; }

    // Base and current value; no event.
    void SetValue(float value);
    // No event.
    void AddProgress(float progress);
    void SetProgress(float progress) { _currentProgress = progress; }
    // Current value += value, then OnStatModify.
    void AddValue(float value);
    void AddModifier(std::shared_ptr<StatModifier> modifier);
    // Room for `count` modifiers more than there is room for now.
    void ReserveModifiers(size_t count) { _modifiers.reserve(_modifiers.capacity() + count); }
    // At the first entry that compares equal, removes `modifier` itself (when it is in the list);
    // recalculates and raises OnStatModify in every case.
    void RemoveModifier(const std::shared_ptr<StatModifier>& modifier);
    // No modifiers; the current value back to the base (the progress is kept).
    void ClearModifiers();
    // Current value = base, then each modifier in order. The progress is not reset first.
    void CalculateModifiers();
    // The debug line "<id>_<base>_<progress>".
    void Log() const;

    engine::Event<Stat&> OnStatModify;

private:
    StatId _id;
    float _value;
    float _currentValue;
    float _currentProgress = 0.0f;
    bool _isStatic;
    std::vector<std::shared_ptr<StatModifier>> _modifiers;
};

}  // namespace fendrel
