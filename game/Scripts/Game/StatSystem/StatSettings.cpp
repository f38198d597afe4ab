#include "game/Scripts/Game/StatSystem/StatSettings.h"

namespace fendrel {

void StatSettings::Validate(engine::ValidationContext& context) const {
    // The views divide by the maximum to fill their bars.
    context.Require(_maxValue > 0.0f, "_maxValue", "is greater than 0");
}

}  // namespace fendrel
