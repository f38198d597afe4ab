/*
 * Turns each analytics event into one info line in the log. It keeps no state between calls, so
 * events may come in any order.
 */
#include "game/Scripts/Services/Analytics/DevAnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/math/NumberFormat.h"

namespace fendrel {

void DevAnalyticsService::OnGameStarted(const std::string& levelNumber) {
    engine::Log::Info("OnGameStarted: {}", levelNumber);
}

void DevAnalyticsService::OnGameFinished(bool isUserCompleteLevel, float score,
                                         const std::string& levelNumber) {
    // The flag and the score are turned into text here, so their look does not depend on the
    // logger's own formatting.
    engine::Log::Info("OnGameFinished: {} : {} : {}", isUserCompleteLevel ? "True" : "False",
                      engine::FormatG(score), levelNumber);
}

void DevAnalyticsService::OnGameInteractable() {
    engine::Log::Info("Game Became Interactable");
}

}  // namespace fendrel
