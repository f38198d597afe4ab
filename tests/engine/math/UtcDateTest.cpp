/*
 * Checks that UTC date text parses into a system_clock time point and that formatting gives text
 * which parses back to the same instant. A table feeds accepted and refused strings through the
 * parser, with expected values built from calendar fields by a helper that does not use the code
 * under test. A separate test covers the written form.
 */
#include "engine/math/UtcDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using Clock = std::chrono::system_clock;

namespace {

// 2024-02-28T13:00:00Z and the like.
Clock::time_point Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    // The time parts are simply added to the day, so an hour of 24 would roll into the next date
    // here, whereas the parser must refuse it.
    return sys_days(year_month_day{year(y), month(mo), day(d)}) + hours(h) + minutes(mi) + seconds(s);
}

// One table row; expected is compared only when valid is true, so refused rows leave it at the
// epoch.
struct DateTextCase {
    std::string text;
    bool valid;
    Clock::time_point expected;
};

class SavedDateText : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(SavedDateText, Parses) {
    Clock::time_point parsed{};
    EXPECT_EQ(engine::ParseUtcDate(GetParam().text, parsed), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(parsed, GetParam().expected);
    }
}

// Fractions may have one to seven digits: .5 is 500 ms and .1234567 is 123456700 ns. A bare
// trailing point is refused. The last two rows lie just inside what signed 64-bit nanoseconds
// around 1970 can hold, roughly late 1677 to April 2262.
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
                      DateTextCase{"", false, {}},
                      // Years the clock type cannot hold: refused, never wrapped into another date.
                      DateTextCase{"0000-01-01T00:00:00", false, {}},
                      DateTextCase{"2300-01-01T00:00:00", false, {}},
                      DateTextCase{"9999-12-31T23:59:59.9999999", false, {}},
                      DateTextCase{"1678-01-01T00:00:00", true, Utc(1678, 1, 1)},
                      DateTextCase{"2262-04-11T00:00:00", true, Utc(2262, 4, 11)}));

TEST(SavedDate, WritesWithoutZoneAndRoundTripsTheTicks) {
    // 890123400 ns is exactly 8901234 steps of 100 ns, so seven digits lose nothing and the round
    // trip can demand equality.
    const auto date = Utc(2031, 7, 4, 5, 6, 7) + std::chrono::nanoseconds(890123400);
    const std::string text = engine::FormatUtcDate(date);
    EXPECT_EQ(text, "2031-07-04T05:06:07.8901234");
    Clock::time_point back{};
    ASSERT_TRUE(engine::ParseUtcDate(text, back));
    EXPECT_EQ(back, date);
    // A whole second is written with no fraction at all.
    EXPECT_EQ(engine::FormatUtcDate(Utc(2024, 2, 29)), "2024-02-29T00:00:00");
}

}  // namespace
