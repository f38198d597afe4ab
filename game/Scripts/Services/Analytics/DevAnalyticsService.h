#pragma once
// A development stand-in for the SDK's analytics: every event goes to the log only.
#include "game/Scripts/Services/Analytics/IAnalyticsService.h"

namespace fendrel {

class DevAnalyticsService final : public IAnalyticsService {
public:
    void OnGameStarted(const std::string& levelNumber) override;
    void OnGameFinished(bool isUserCompleteLevel, float score, const std::string& levelNumber) override;
    void OnGameInteractable() override;
};

}  // namespace fendrel
