#pragma once
#include "engine/assets/FieldVisitor.h"

#include <chrono>
#include <cstdint>

namespace fendrel {

// Daily-reward progress and the moment of the next reset (a UTC date and time).
struct DailyRewardData {
    using DateTime = std::chrono::system_clock::time_point;

    int32_t Completed = 0;
    int32_t Claimed = 0;
    DateTime Date;

    DailyRewardData() = default;  // Date at the clock's epoch
    // A fresh record resets at the coming UTC midnight after `utcNow`.
    explicit DailyRewardData(DateTime utcNow) : Date(ComingUtcMidnight(utcNow)) {}

    // The UTC calendar date of `utcNow` at 00:00:00, plus one day.
    static DateTime ComingUtcMidnight(DateTime utcNow) {
        return std::chrono::floor<std::chrono::days>(utcNow) + std::chrono::days(1);
    }

    ENGINE_SETTINGS_FIELDS(DailyRewardData, Completed, Claimed, Date)
};

}  // namespace fendrel
