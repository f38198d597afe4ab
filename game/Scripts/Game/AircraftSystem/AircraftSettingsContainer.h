#pragma once
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"

#include <string>
#include <vector>

namespace fendrel {

// The aircraft roster, in authored order.
class AircraftSettingsContainer final : public engine::SettingsAsset {
public:
    const std::vector<const fendrel::AircraftSettings*>& AircraftSettings() const {
        return _aircraftSettings;
    }
    // The first entry with the id; null when none.
    const fendrel::AircraftSettings* GetSettings(const std::string& aircraftId) const;

    // At least one aircraft, unique ids, and at least one equipped by default.
    void Validate(engine::ValidationContext& context) const override;

private:
    std::vector<const fendrel::AircraftSettings*> _aircraftSettings;
    ENGINE_SETTINGS_FIELDS(AircraftSettingsContainer, _aircraftSettings)
};

}  // namespace fendrel
