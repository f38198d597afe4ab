/*
 * Checks the helpers that turn numbers into money text, rounded integers, clock times, ordinals
 * and colour codes, and those that remap and shuffle values. The money text and the rounded
 * integers are driven by tables, where a case struct pairs an input with its expected result and
 * one parameterised test runs every row. The other tests call the helpers directly. Much of the
 * data sits on edges: ties, the largest float, infinity, NaN, zero and negative values.
 */
#include "game/Scripts/Utilities/CustomExtensions.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using fendrel::CustomExtensions;

namespace {

struct CurrencyCase {
    float amount;
    const char* text;
};
class CurrencyText : public ::testing::TestWithParam<CurrencyCase> {};

// Each division by 1000 moves one suffix on, and the result is cut to one decimal: 12345 becomes
// 12.345 and then 12.3k. Cutting keeps 999999 at 999.9k, where rounding would print 1000k. Amounts
// below 1000 are not cut, so the format alone rounds 0.25 to 0.3.
TEST_P(CurrencyText, DividesByThousandKeepingOneTruncatedDecimal) {
    const auto [amount, text] = GetParam();
    EXPECT_EQ(CustomExtensions::CurrencyPrettyString(amount), text) << "amount " << amount;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CurrencyText,
    ::testing::Values(CurrencyCase{0.0f, "0"}, CurrencyCase{999.0f, "999"}, CurrencyCase{999.5f, "999.5"},
                      CurrencyCase{1000.0f, "1k"}, CurrencyCase{1099.0f, "1k"},  // truncated, not rounded
                      CurrencyCase{1500.0f, "1.5k"}, CurrencyCase{12345.0f, "12.3k"},
                      CurrencyCase{999999.0f, "999.9k"}, CurrencyCase{1999999.0f, "1.9M"},
                      CurrencyCase{1e6f, "1M"}, CurrencyCase{1e12f, "1T"}, CurrencyCase{1e15f, "1aa"},
                      CurrencyCase{0.25f, "0.3"},  // F1 rounds ties away from zero
                      CurrencyCase{-2.5f, "-2.5"},
                      // Twelve steps take the largest float to 340.2, which still has a fraction.
                      CurrencyCase{std::numeric_limits<float>::max(), "340.2ah"},
                      // An amount that never falls below 1000 keeps the last suffix.
                      CurrencyCase{std::numeric_limits<float>::infinity(), "Infinitybz"},
                      CurrencyCase{-std::numeric_limits<float>::infinity(), "-Infinity"},
                      CurrencyCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

TEST(CurrencyTextIntegers, ConvertToFloatFirst) {
    // 2147483647 has no exact float and becomes 2147483648, which does not show at one decimal:
    // three divisions give 2.147 and so 2.1B.
    EXPECT_EQ(CustomExtensions::CurrencyPrettyString(std::numeric_limits<int32_t>::max()), "2.1B");
    EXPECT_EQ(CustomExtensions::CurrencyPrettyString(int64_t{123456789}), "123.4M");
    EXPECT_EQ(CustomExtensions::CurrencyPrettyString(int32_t{42}), "42");
}

TEST(CurrencyTextFormat, UsesTheCallersFormatForFractions) {
    // The value is cut to 1.2 before it is formatted, so F2 adds a zero and does not bring back
    // the 3 of 1.234.
    EXPECT_EQ(CustomExtensions::CurrencyPrettyString(1234.0f, "F2"), "1.20k");
    EXPECT_EQ(CustomExtensions::CurrencyPrettyString(2.25f, "F2"), "2.25");
    EXPECT_EQ(CustomExtensions::CurrencyPrettyString(2.0f, "F2"), "2");  // whole numbers ignore it
}

// The index is the number of divisions by 1000, so 1e12 reads entry 4. The letter pairs fill 5 to
// 30 and 31 to 56, twice 26, so a missing entry would shift all later amounts.
TEST(CurrencySuffixes, TableHasFiftySevenEntriesInOrder) {
    const auto& suffixes = CustomExtensions::NumberSuffixes();
    ASSERT_EQ(suffixes.size(), 57u);
    EXPECT_EQ(suffixes[0], "");
    EXPECT_EQ(suffixes[4], "T");
    EXPECT_EQ(suffixes[5], "aa");
    EXPECT_EQ(suffixes[30], "az");
    EXPECT_EQ(suffixes[31], "ba");
    EXPECT_EQ(suffixes[56], "bz");
}

struct PrettyCase {
    float value;
    int32_t pretty;
    int32_t tens;
};
class PrettyInts : public ::testing::TestWithParam<PrettyCase> {};

// After rounding, 1234 is cut to hundreds by the first helper and to tens by the second. Below 100
// both cut to tens, so 57 gives 50, and a single digit stays whole.
TEST_P(PrettyInts, RoundHalfToEvenThenCutDown) {
    const auto [value, pretty, tens] = GetParam();
    EXPECT_EQ(CustomExtensions::ConvertToPrettyInt(value), pretty) << value;
    EXPECT_EQ(CustomExtensions::ConvertToPrettyIntTens(value), tens) << value;
}

INSTANTIATE_TEST_SUITE_P(Table, PrettyInts,
                         ::testing::Values(PrettyCase{1234.25f, 1200, 1230}, PrettyCase{57.0f, 50, 50},
                                           PrettyCase{9.5f, 10, 10},  // 9.5 -> 10 (even), then tens
                                           PrettyCase{8.5f, 8, 8},    // 8.5 -> 8 (even)
                                           PrettyCase{2.5f, 2, 2}, PrettyCase{3.5f, 4, 4},
                                           PrettyCase{-2.5f, -2, -2}, PrettyCase{99.5f, 100, 100},
                                           PrettyCase{1e20f, 2147483600, 2147483640},  // saturates
                                           PrettyCase{std::numeric_limits<float>::quiet_NaN(), 0, 0}));

TEST(ToHex, TruncatesChannelsAndIgnoresAlpha) {
    EXPECT_EQ(CustomExtensions::ToHex(engine::Color(1.0f, 0.0f, 0.0f, 0.2f)), "#FF0000");
    EXPECT_EQ(CustomExtensions::ToHex(engine::Color(0.5f, 0.5f, 0.5f)), "#7F7F7F");
    EXPECT_EQ(CustomExtensions::ToHex(engine::Color(0.0f, 0.003f, 0.999f)), "#0000FE");
}

TEST(FormatTime, DropsTheLargerUnits) {
    EXPECT_EQ(CustomExtensions::FormatTime_mm_ss(59.4f), "00:59");
    // 3700 s is 1 h 1 min 40 s, and the hour is dropped, not added to the minutes. Likewise 90061
    // s loses its whole day.
    EXPECT_EQ(CustomExtensions::FormatTime_mm_ss(3700.0f), "01:40");
    EXPECT_EQ(CustomExtensions::FormatTime_hh_mm_ss(90061.0f), "01:01:01");
    EXPECT_EQ(CustomExtensions::FormatTime_hh_mm_ss(0.0f), "00:00:00");
    EXPECT_EQ(CustomExtensions::FormatTime_mm_ss(std::numeric_limits<float>::quiet_NaN()), "00:00");
}

TEST(GetOrdinal, EnglishSuffixes) {
    // The last two digits go first: 112 ends in 12 and takes th despite its final 2, while 103
    // takes rd. Zero and negative numbers come back as plain digits.
    EXPECT_EQ(CustomExtensions::GetOrdinal(112), "th");
    EXPECT_EQ(CustomExtensions::GetOrdinal(22), "nd");
    EXPECT_EQ(CustomExtensions::GetOrdinal(0), "0");
    EXPECT_EQ(CustomExtensions::GetOrdinal(-3), "-3");
    EXPECT_EQ(CustomExtensions::GetOrdinal(1), "st");
    EXPECT_EQ(CustomExtensions::GetOrdinal(13), "th");
    EXPECT_EQ(CustomExtensions::GetOrdinal(103), "rd");
}

TEST(Remap, IsUnclamped) {
    EXPECT_FLOAT_EQ(CustomExtensions::Remap(0.45f, 0.0f, 0.9f, -80.0f, 0.0f), -40.0f);
    // 1.8 is twice the input range, so the result runs past the upper end: -80 + 2 * 80 = 80.
    EXPECT_FLOAT_EQ(CustomExtensions::Remap(1.8f, 0.0f, 0.9f, -80.0f, 0.0f), 80.0f);
}

TEST(Shuffle, IsAPermutationDrivenByTheGenerator) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    engine::Random first(7);
    engine::Random second(7);
    CustomExtensions::Shuffle(a, first);
    CustomExtensions::Shuffle(b, second);
    // Equal seeds must give equal orders, which shows that the generator passed in is the only
    // source of chance. Sorting then proves that no element was lost or doubled.
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
