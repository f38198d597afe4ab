#pragma once
// The analytics service of the publisher's SDK: level started and level finished go to the SDK as
// they are; game interactable stops here (the SDK is not told).
#include "game/Scripts/Services/Analytics/IAnalyticsService.h"

namespace fendrel {

class MirelleAnalyticsService final : public IAnalyticsService {
public:
    void OnGameStarted(const std::string& levelNumber) override;
    void OnGameFinished(bool isUserCompleteLevel, float score, const std::string& levelNumber) override;
    void OnGameInteractable() override {}
};

}  // namespace fendrel
