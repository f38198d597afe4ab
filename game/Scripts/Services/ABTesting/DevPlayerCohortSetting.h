#pragma once
#include "engine/assets/SettingsAsset.h"

#include <string>

namespace fendrel {

// The cohort a development build pretends the player is in.
class DevPlayerCohortSetting final : public engine::SettingsAsset {
public:
    const std::string& CurrentCohort() const { return _currentCohort; }

private:
    std::string _currentCohort;
    ENGINE_SETTINGS_FIELDS(DevPlayerCohortSetting, _currentCohort)
};

}  // namespace fendrel
