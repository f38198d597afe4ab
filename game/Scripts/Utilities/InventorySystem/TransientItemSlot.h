#pragma once
#include "engine/core/Event.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace fendrel {

// An unsaved slot of a per-user inventory, made on first request with amount 0 and no real maximum.
class TransientItemSlot {
public:
    explicit TransientItemSlot(std::string itemId) : _itemId(std::move(itemId)) {}

    const std::string& Id() const { return _itemId; }
    int64_t CurrentAmount() const { return _currentAmount; }
    int64_t MaxAmount() const { return _maxAmount; }

    // Clipped as a saved slot is; raises OnAddAmount(applied change) then AmountChanged(new amount).
    void AddAmount(int64_t amount);

    engine::Event<int64_t> AmountChanged;
    engine::Event<int64_t> OnAddAmount;

private:
    std::string _itemId;
    int64_t _currentAmount = 0;
    int64_t _maxAmount = std::numeric_limits<int64_t>::max();
};

}  // namespace fendrel
