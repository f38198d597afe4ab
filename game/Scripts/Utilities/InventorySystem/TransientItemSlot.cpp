/*
 * Changes an unsaved slot's amount under the clipping rule shared with the saved slots.
 */
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"

#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

void TransientItemSlot::AddAmount(int64_t amount) {
    if (amount == 0) {
        return;
    }
    const int64_t applied = ClipAmountChange(_currentAmount, _maxAmount, amount);
    int64_t next = 0;
    if (__builtin_add_overflow(_currentAmount, applied, &next)) {
        next = applied < 0 ? 0 : std::numeric_limits<int64_t>::max();
    }
    if (next < 0) {
        next = 0;
    }
    _currentAmount = next;
    // The amount is stored before either event, so handlers read the new value. Holding 5, a
    // change of -8 raises OnAddAmount(-5), then AmountChanged(0).
    OnAddAmount.Invoke(applied);
    AmountChanged.Invoke(next);
}

}  // namespace fendrel
