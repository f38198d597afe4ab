/*
 * Looks aircraft up by id with a linear search and checks the roster as a whole, which a single
 * aircraft's own validation cannot do.
 */
#include "game/Scripts/Game/AircraftSystem/AircraftSettingsContainer.h"

#include <set>

namespace fendrel {

const AircraftSettings* AircraftSettingsContainer::GetSettings(const std::string& aircraftId) const {
    for (const fendrel::AircraftSettings* settings : _aircraftSettings) {
        if (settings != nullptr && settings->Id() == aircraftId) {
            return settings;
        }
    }
    return nullptr;
}

void AircraftSettingsContainer::Validate(engine::ValidationContext& context) const {
    context.Require(!_aircraftSettings.empty(), "_aircraftSettings", "holds at least one aircraft");
    std::set<std::string> ids;
    bool equipped = false;
    for (const fendrel::AircraftSettings* settings : _aircraftSettings) {
        // A null entry is reported and skipped, since the checks below read through the pointer.
        if (!context.Require(settings != nullptr, "_aircraftSettings", "every entry is set")) {
            continue;
        }
        // insert reports false for an id already in the set, so for ids A, B, A the third entry
        // fails.
        context.Require(ids.insert(settings->Id()).second, "_aircraftSettings",
                        "the id '" + settings->Id() + "' is unique");
        equipped = equipped || settings->IsEquippedByDefault();
    }
    // An empty roster passes here because the first check has already reported it.
    context.Require(_aircraftSettings.empty() || equipped, "_aircraftSettings",
                    "at least one aircraft is equipped by default");
}

}  // namespace fendrel
