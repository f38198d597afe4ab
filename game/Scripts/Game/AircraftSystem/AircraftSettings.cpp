/*
 * Checks one aircraft's settings, leaving the unlock and upgrade parts to their own rules under
 * the field name passed along.
 */
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"

namespace fendrel {

void AircraftSettings::Validate(engine::ValidationContext& context) const {
    context.Require(!_id.empty(), "_id", "is set");
    _unlock.Validate(context, "_unlock");
    context.Require(!_unlock.IsCompletelyLocked(), "_unlock._isCompletelyLocked", "is false for an aircraft");
    _upgrade.Validate(context, "_upgrade");
}

}  // namespace fendrel
