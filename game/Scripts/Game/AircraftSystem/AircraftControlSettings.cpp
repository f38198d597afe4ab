#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"

namespace fendrel {

void AircraftControlSettings::Validate(engine::ValidationContext& context) const {
    context.Require(_inputSensitivity > 0.0f, "_inputSensitivity", "is above 0");
}

}  // namespace fendrel
