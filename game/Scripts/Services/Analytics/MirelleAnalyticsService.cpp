/*
 * Passes level starts and finishes straight to the publisher SDK's shared instance, which is
 * fetched on each call, so the class keeps no state of its own.
 */
#include "game/Scripts/Services/Analytics/MirelleAnalyticsService.h"

#include "engine/platform/sdk/PublisherSdk.h"

namespace fendrel {

void MirelleAnalyticsService::OnGameStarted(const std::string& levelNumber) {
    engine::PublisherSdk::Get().LevelStarted(levelNumber);
}

void MirelleAnalyticsService::OnGameFinished(bool isUserCompleteLevel, float score,
                                             const std::string& levelNumber) {
    engine::PublisherSdk::Get().LevelFinished(isUserCompleteLevel, score, levelNumber);
}

}  // namespace fendrel
