#pragma once
#include <string>

namespace fendrel {

// Level started, level finished and game interactable, for the publisher's analytics.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // `levelNumber` is the level name ("ch1_m3_lv2" or "tutorial", see AnalyticsLevelName).
    virtual void OnGameStarted(const std::string& levelNumber) = 0;
    virtual void OnGameFinished(bool isUserCompleteLevel, float score, const std::string& levelNumber) = 0;
    // The first scene finished loading.
    virtual void OnGameInteractable() = 0;
};

}  // namespace fendrel
