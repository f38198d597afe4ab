/*
 * Feeds single moments to DailyRewardData::ComingUtcMidnight and compares each result with the
 * start of the following UTC day, across month, leap-day and year ends.
 */
#include "game/Scripts/Data/DailyRewardingData/DailyRewardData.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace fendrel;
using fendreltest::Utc;
using Clock = std::chrono::system_clock;

namespace {

struct MidnightCase {
    Clock::time_point now;
    Clock::time_point expected;
};

class ComingUtcMidnight : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(ComingUtcMidnight, IsTheNextCalendarDayAtZeroHours) {
    EXPECT_EQ(DailyRewardData::ComingUtcMidnight(GetParam().now), GetParam().expected);
}

// The last row needs rounding down, not towards zero: noon on 31 December 1969 is day -0.5, which
// truncates to 0 and would lead to 2 January, while the floor of -1 plus one day gives 1 January.
INSTANTIATE_TEST_SUITE_P(
    Table, ComingUtcMidnight,
    ::testing::Values(MidnightCase{Utc(2024, 2, 28, 13, 0, 0), Utc(2024, 2, 29)},  // into a leap day
                      MidnightCase{Utc(2023, 2, 28, 13, 0, 0), Utc(2023, 3, 1)},
                      MidnightCase{Utc(2024, 12, 31, 23, 59, 59), Utc(2025, 1, 1)},  // rolls the year
                      MidnightCase{Utc(2024, 3, 1, 0, 0, 0), Utc(2024, 3, 2)},  // at midnight: the next one
                      MidnightCase{Utc(1969, 12, 31, 12, 0, 0), Utc(1970, 1, 1)}));  // before the epoch too

}  // namespace
