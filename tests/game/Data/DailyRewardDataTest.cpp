#include "game/Scripts/Data/DailyRewardingData/DailyRewardData.h"
#include "game/Scripts/Services/SaveLoad/PersistentDataSerializer.h"

#include "tests/game/Services/SaveLoadTestSupport.h"

#include <gtest/gtest.h>

#include <string>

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

INSTANTIATE_TEST_SUITE_P(
    Table, ComingUtcMidnight,
    ::testing::Values(MidnightCase{Utc(2024, 2, 28, 13, 0, 0), Utc(2024, 2, 29)},  // into a leap day
                      MidnightCase{Utc(2023, 2, 28, 13, 0, 0), Utc(2023, 3, 1)},
                      MidnightCase{Utc(2024, 12, 31, 23, 59, 59), Utc(2025, 1, 1)},  // rolls the year
                      MidnightCase{Utc(2024, 3, 1, 0, 0, 0), Utc(2024, 3, 2)},  // at midnight: the next one
                      MidnightCase{Utc(1969, 12, 31, 12, 0, 0), Utc(1970, 1, 1)}));  // before the epoch too

struct DateTextCase {
    std::string text;
    bool valid;
    Clock::time_point expected;
};

class SavedDateText : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(SavedDateText, Parses) {
    Clock::time_point parsed{};
    EXPECT_EQ(PersistentDataSerializer::ParseDate(GetParam().text, parsed), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(parsed, GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavedDateText,
    ::testing::Values(DateTextCase{"2024-02-29T00:00:00", true, Utc(2024, 2, 29)},
                      DateTextCase{"2024-02-29T10:20:30.5", true,
                                   Utc(2024, 2, 29, 10, 20, 30) + std::chrono::milliseconds(500)},
                      DateTextCase{"2024-02-29T10:20:30.1234567Z", true,
                                   Utc(2024, 2, 29, 10, 20, 30) + std::chrono::nanoseconds(123456700)},
                      DateTextCase{"2024-02-29 10:20:30", true, Utc(2024, 2, 29, 10, 20, 30)},
                      DateTextCase{"2023-02-29T00:00:00", false, {}},  // no such day
                      DateTextCase{"2024-02-29T24:00:00", false, {}},
                      DateTextCase{"2024-02-29T00:00:00+02:00", false, {}},  // only UTC is stored
                      DateTextCase{"2024-02-29", false, {}}, DateTextCase{"2024-02-29T00:00:00.", false, {}},
                      DateTextCase{"", false, {}}));

TEST(SavedDate, WritesWithoutZoneAndRoundTripsTheTicks) {
    const auto date = Utc(2031, 7, 4, 5, 6, 7) + std::chrono::nanoseconds(890123400);
    const std::string text = PersistentDataSerializer::FormatDate(date);
    EXPECT_EQ(text, "2031-07-04T05:06:07.8901234");
    Clock::time_point back{};
    ASSERT_TRUE(PersistentDataSerializer::ParseDate(text, back));
    EXPECT_EQ(back, date);
    EXPECT_EQ(PersistentDataSerializer::FormatDate(Utc(2024, 2, 29)), "2024-02-29T00:00:00");
}

} // namespace
