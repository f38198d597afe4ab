/*
 * Looks up an aircraft's stats by id, giving either the progression's value at a level or the base
 * value.
 */
#include "game/Scripts/Game/CardUpgradeSystem/AircraftCardUpgrade.h"

#include "engine/assets/SettingsAsset.h"

#include <string>

namespace fendrel {

// A stat that is not listed and one without a progression both give 0, so a caller cannot tell
// them apart from a real 0.
float AircraftCardUpgrade::GetValueFor(StatId statId, int32_t level) const {
    const StatProgress* progress = _statsProgress.Find(statId);
    if (progress == nullptr || progress->Progression == nullptr) {
        return 0.0f;
    }
    return progress->Progression->GetProgressionValue(level);
}

float AircraftCardUpgrade::GetBaseValueFor(StatId statId) const {
    const StatProgress* progress = _statsProgress.Find(statId);
    return progress != nullptr ? progress->BaseValue() : 0.0f;
}

// The shared card rules are checked first. Lookups go by stat id, so a stat listed twice would be
// ambiguous.
void AircraftCardUpgrade::Validate(engine::ValidationContext& context, std::string_view field) const {
    CardUpgrade::Validate(context, field);
    const std::string name = std::string(field) + "._statsProgress";
    context.Require(!_statsProgress.KeyCollision(), name, "each stat is listed once");
    for (const auto& pair : _statsProgress) {
        context.Require(pair.Value.Progression != nullptr, name,
                        std::string("the progression of ") + StatIdName(pair.Key) + " is set");
    }
}

}  // namespace fendrel
