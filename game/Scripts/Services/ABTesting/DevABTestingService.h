#pragma once
// A development stand-in for A/B testing: the cohort comes from a built-in settings asset.
#include "game/Scripts/Services/ABTesting/IABTestingService.h"
#include "game/Scripts/Services/AssetManagement/IAssetsProvider.h"

namespace fendrel {

class DevPlayerCohortSetting;

class DevABTestingService final : public IABTestingService {
public:
    static constexpr const char* SETTINGS_PATH = "DevCohortSettings/DevPlayerCohortSetting";

    // Loads the cohort settings and logs the cohort.
    void Construct(IAssetsProvider& assetsProvider);

    std::string GetPlayerCohort() override;

private:
    const DevPlayerCohortSetting* _playerCohortSetting = nullptr;
};

}  // namespace fendrel
