#pragma once
#include "engine/core/Event.h"

#include <chrono>
#include <cstdint>

namespace fendrel {

class DailyRewardSettings;

// The daily reward's progress, claim and reset: finished levels count toward loot boxes that the
// settings name for given counts; counts and claims reset at each UTC midnight.
class IDailyRewardManager {
public:
    virtual ~IDailyRewardManager() = default;

    // Raised after every change.
    virtual engine::Event<>& OnUpdate() = 0;
    virtual int32_t Completed() const = 0;
    virtual int32_t Claimed() const = 0;
    // The next reset moment (a UTC date and time).
    virtual std::chrono::system_clock::time_point ResetDateTime() const = 0;
    virtual const fendrel::DailyRewardSettings* DailyRewardSettings() const = 0;

    // Resets when the reset moment has come.
    virtual void Initialize() = 0;
    // Counts finished levels toward the day's rewards (nothing before the introduction is passed).
    virtual void Complete(int value) = 0;
    // Queues every due box with the loot manager and asks it to show them; the number queued, or
    // -1 when everything of the day has been claimed.
    virtual int32_t TryClaim() = 0;
    virtual void UpdateDailyResetTime() = 0;
    // Starts a new day.
    virtual void Reset() = 0;
};

}  // namespace fendrel
