/*
 * Keeps a base value and derives the current value from it by replaying the modifier list in
 * order. Adding or removing a modifier replays the whole list and then raises OnStatModify, so
 * handlers read the finished value. Setting the value or the progress directly raises nothing, and
 * the caller has to announce it.
 */
#include "game/Scripts/Game/StatSystem/Stat.h"

#include "engine/core/Log.h"
#include "engine/math/NumberFormat.h"

#include <algorithm>
#include <utility>

namespace fendrel {

Stat::Stat(StatId id, float value, bool isStatic)
    : _id(id), _value(value), _currentValue(value), _isStatic(isStatic) {}

void Stat::SetValue(float value) {
    _value = value;
    _currentValue = value;
}

void Stat::AddProgress(float progress) {
    _currentProgress += progress;
}

// Changes the current value only: the next recalculation starts from the base again and drops what
// was added here.
void Stat::AddValue(float value) {
    _currentValue += value;
    OnStatModify.Invoke(*this);
}

void Stat::AddModifier(std::shared_ptr<StatModifier> modifier) {
    _modifiers.push_back(std::move(modifier));
    CalculateModifiers();
    OnStatModify.Invoke(*this);
}

void Stat::RemoveModifier(const std::shared_ptr<StatModifier>& modifier) {
    const bool matched =
        modifier != nullptr && std::any_of(_modifiers.begin(), _modifiers.end(), [&](const auto& entry) {
            return entry != nullptr && entry->Compare(*modifier);
        });
    if (matched) {
        // Found by value, removed by identity: an equal modifier that is another object stays.
        const auto it = std::find(_modifiers.begin(), _modifiers.end(), modifier);
        if (it != _modifiers.end()) {
            _modifiers.erase(it);
        }
    }
    CalculateModifiers();
    OnStatModify.Invoke(*this);
}

void Stat::ClearModifiers() {
    _modifiers.clear();
    _currentValue = _value;
    OnStatModify.Invoke(*this);
}

// Order matters: from base 10, Add 5 then Multiply 2 gives 30, while Multiply 2 then Add 5 gives
// 25. Null entries are skipped, so a null modifier in the list is harmless.
void Stat::CalculateModifiers() {
    _currentValue = _value;
    for (const std::shared_ptr<StatModifier>& modifier : _modifiers) {
        if (modifier == nullptr) {
            continue;
        }
        switch (modifier->ModifierType) {
            case StatModifierType::Add:
                _currentValue += modifier->Value;
                _currentProgress += modifier->ProgressValue;
                break;
            case StatModifierType::Multiply:
                _currentValue *= modifier->Value;
                _currentProgress *= modifier->ProgressValue;
                break;
            default:
                break;
        }
    }
}

void Stat::Log() const {
    engine::Log::Info("{}_{}_{}", StatIdName(_id), engine::FormatG(_value),
                      engine::FormatG(_currentProgress));
}

}  // namespace fendrel
