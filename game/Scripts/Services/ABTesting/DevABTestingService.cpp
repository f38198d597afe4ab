/*
 * Loads a cohort settings asset once and answers cohort queries from it. Construct has to run
 * first: before it, or when the asset was not found, GetPlayerCohort returns an empty string.
 */
#include "game/Scripts/Services/ABTesting/DevABTestingService.h"

#include "engine/core/Log.h"
#include "game/Scripts/Services/ABTesting/DevPlayerCohortSetting.h"

namespace fendrel {

void DevABTestingService::Construct(IAssetsProvider& assetsProvider) {
    // The asset itself is kept, not a copy of its cohort, so each query reads the value it holds
    // then.
    _playerCohortSetting = assetsProvider.Load<DevPlayerCohortSetting>(SETTINGS_PATH);
    if (_playerCohortSetting == nullptr) {
        engine::Log::Error("Error. DevPlayerCohortSetting is Null at {}", SETTINGS_PATH);
        return;
    }
    engine::Log::Info("{}", _playerCohortSetting->CurrentCohort());
}

std::string DevABTestingService::GetPlayerCohort() {
    return _playerCohortSetting != nullptr ? _playerCohortSetting->CurrentCohort() : std::string();
}

}  // namespace fendrel
