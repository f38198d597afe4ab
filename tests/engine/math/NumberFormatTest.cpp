/*
 * Fixes the exact text produced for numbers in fixed, general, padded integer and round-trip form.
 * Tables drive the fixed and general cases through parameterised fixtures, while the rest are
 * direct calls. Float and double differ in how many significant digits survive, 7 and 15, so the
 * overload chosen affects the text. The output must also stay the same under any process locale,
 * which one test changes and then restores.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/math/NumberFormat.h"

namespace engine {
namespace {

// The value is stored as double for both overloads; isFloat decides whether it is narrowed before
// formatting. A literal such as 1.15 then picks up float error only in the float cases.
struct FixedCase {
    double value;
    bool isFloat;
    int decimals;
    const char* text;
};
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.value << (c.isFloat ? "f" : "") << " F" << c.decimals;
}

class NumberFormatFixed : public ::testing::TestWithParam<FixedCase> {};

// Both the overload and the number of decimals come from the table row. The message repeats the
// input because the expected text alone does not identify it.
TEST_P(NumberFormatFixed, RoundsSignificantDigitsHalfAwayFromZero) {
    const auto& c = GetParam();
    const std::string text =
        c.isFloat ? FormatFixed(static_cast<float>(c.value), c.decimals) : FormatFixed(c.value, c.decimals);
    EXPECT_EQ(text, c.text) << c.value << (c.isFloat ? "f" : "") << " F" << c.decimals;
}

// Rounding happens twice: first to 7 or 15 significant digits, then to the requested decimals with
// ties away from zero. That is why 2.675, stored slightly below the tie, still becomes 2.68. The
// sign is decided after rounding, so -0.04 prints without one but -0.06 keeps it.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberFormatFixed,
    ::testing::Values(FixedCase{1.25, true, 1, "1.3"},     // exact tie goes away from zero
                      FixedCase{2.25, false, 1, "2.3"},    //
                      FixedCase{0.25, false, 1, "0.3"},    //
                      FixedCase{-1.25, true, 1, "-1.3"},   //
                      FixedCase{1.15, true, 1, "1.2"},     // 1.1499999761f reads as 1.150000
                      FixedCase{2.675, false, 2, "2.68"},  // 15 digits: 2.67500000000000
                      FixedCase{0.005, false, 2, "0.01"},  //
                      FixedCase{-0.04, false, 1, "0.0"},   // rounds to zero: no sign
                      FixedCase{-0.06, false, 1, "-0.1"},  //
                      FixedCase{9.995, true, 2, "10.00"},  // carry into a new digit
                      FixedCase{0.0, false, 2, "0.00"},    //
                      FixedCase{-1.5, true, 0, "-2"},      //
                      FixedCase{2.5, true, 0, "3"},        //
                      FixedCase{1234567.0, true, 1, "1234567.0"},
                      FixedCase{123456789.0, true, 0, "123456800"},  // past 7 digits: zeros
                      FixedCase{0.000123, true, 4, "0.0001"},        //
                      FixedCase{3.0, false, 3, "3.000"}));

TEST(NumberFormat, NonFiniteValuesHaveNames) {
    EXPECT_EQ(FormatFixed(std::numeric_limits<float>::quiet_NaN(), 1), "NaN");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_EQ(FormatG(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberFormat, D2PadsToTwoDigits) {
    EXPECT_EQ(FormatD2(5), "05");
    EXPECT_EQ(FormatD2(0), "00");
    EXPECT_EQ(FormatD2(123), "123");
    // The sign does not count toward the width; the digits alone are padded to two.
    EXPECT_EQ(FormatD2(-1), "-01");
    // The magnitude of INT64_MIN does not fit in int64, so negating it before printing would
    // overflow.
    EXPECT_EQ(FormatD(INT64_MIN, 2), "-9223372036854775808");
    EXPECT_EQ(FormatD(42, 5), "00042");
}

struct GCase {
    float value;
    const char* text;
};
void PrintTo(const GCase& c, std::ostream* os) {
    *os << c.text;
}

class NumberFormatG : public ::testing::TestWithParam<GCase> {};

TEST_P(NumberFormatG, UsesSevenSignificantDigits) {
    EXPECT_EQ(FormatG(GetParam().value), GetParam().text);
}

// Exponent form starts once the integer part needs more than 7 digits, as 1e7f does, or when the
// value drops below 0.0001. Exponents have at least two digits. 1.0e-40f is subnormal and has few
// bits left, so its nearest float reads as 9.999946E-41.
INSTANTIATE_TEST_SUITE_P(Table, NumberFormatG,
                         ::testing::Values(GCase{1e15f, "1E+15"}, GCase{0.0001f, "0.0001"},
                                           GCase{123.456f, "123.456"}, GCase{1.0f / 3.0f, "0.3333333"},
                                           GCase{0.1f, "0.1"}, GCase{100.0f, "100"}, GCase{-2.5f, "-2.5"},
                                           GCase{0.0f, "0"}, GCase{-0.0f, "0"}, GCase{1234567.0f, "1234567"},
                                           GCase{1e7f, "1E+07"}, GCase{12345678.0f, "1.234568E+07"},
                                           GCase{0.00001f, "1E-05"}, GCase{0.00012345f, "0.00012345"},
                                           GCase{3.4028235e38f, "3.402823E+38"},
                                           GCase{1.0e-40f, "9.999946E-41"}));

TEST(NumberFormat, DoubleGUsesFifteenDigits) {
    EXPECT_EQ(FormatG(0.1), "0.1");
    EXPECT_EQ(FormatG(1.0 / 3.0), "0.333333333333333");
    // This needs 16 integer digits and so switches to exponent form, while the 15-digit value
    // below stays plain.
    EXPECT_EQ(FormatG(1e15), "1E+15");
    EXPECT_EQ(FormatG(123456789012345.0), "123456789012345");
}

TEST(NumberFormat, RoundTripIsShortestExact) {
    EXPECT_EQ(FormatRoundTrip(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(FormatRoundTrip(0.1f), "0.1");
    // Floats of this size are 8 apart, so 12345679 followed by a zero is enough to read back as
    // 123456792.
    EXPECT_EQ(FormatRoundTrip(123456792.0f), "123456790");
    EXPECT_EQ(FormatRoundTrip(1e9f), "1E+09");
    EXPECT_EQ(FormatRoundTrip(1e-5f), "1E-05");
}

TEST(NumberFormat, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text returned by setlocale may be overwritten by a later call, so it is copied before
    // the loop changes the locale.
    const std::string saved = previous ? previous : "C";
    // Any locale with a decimal comma will do; skip quietly where none is installed.
    const char* set = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if ((set = std::setlocale(LC_NUMERIC, name)) != nullptr) {
            break;
        }
    }
    EXPECT_EQ(FormatFixed(1.5f, 2), "1.50");
    EXPECT_EQ(FormatG(0.25f), "0.25");
    // The locale is process-wide, so it is restored before the skip, which returns from the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!set) {
        GTEST_SKIP() << "no decimal-comma locale installed";
    }
}

TEST(NumberFormat, IntIsPlain) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-1234567), "-1234567");
    EXPECT_EQ(FormatInt(INT64_MAX), "9223372036854775807");
}

}  // namespace
}  // namespace engine
