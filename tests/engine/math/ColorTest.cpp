/*
 * Checks colour parsing, conversion to 8-bit channels and arithmetic on float channels. Channels
 * are clamped when converted to bytes, while addition leaves them free to exceed 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

using mathtest::ColorNear;

TEST(Color, FromHexReadsEveryForm) {
    EXPECT_THAT(*Color::FromHex("#FF8000"), ColorNear(Color(1, 128 / 255.0f, 0, 1), 1e-6f));
    EXPECT_THAT(*Color::FromHex("#ff800080"), ColorNear(Color(1, 128 / 255.0f, 0, 128 / 255.0f), 1e-6f));
    // Short forms double each digit, so F80 reads as FF8800, and a fourth digit gives the alpha.
    EXPECT_EQ(*Color::FromHex("#F80"), *Color::FromHex("#FF8800"));
    EXPECT_EQ(*Color::FromHex("#F808"), *Color::FromHex("#FF880088"));
}

TEST(Color, FromHexRejectsMalformedText) {
    // Covers a missing or misplaced #, letters that are not hex digits, and digit counts other
    // than 3, 4, 6 or 8.
    for (const char* bad : {"", "#", "FF0000", "#GG0000", "#12345", "#1234567", "#FF00001", " #FF0000"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
    }
}

TEST(Color, FromNameKnowsRichTextNames) {
    EXPECT_EQ(*Color::FromName("red"), Color::Red());
    EXPECT_EQ(*Color::FromName("Red"), Color::Red());
    EXPECT_EQ(*Color::FromName("yellow"), Color::Yellow());
    EXPECT_EQ(*Color::FromName("grey"), *Color::FromName("GRAY"));
    EXPECT_EQ(Color::FromName("orange")->ToHex(), "FF8000");
    EXPECT_EQ(Color::FromName("purple")->ToHex(), "A020F0");
    // Hex text is accepted here as well. Names ignore case but must match in full, so "reddish" is
    // not taken for red.
    EXPECT_EQ(*Color::FromName("#00FF00"), Color::Green());
    EXPECT_FALSE(Color::FromName("reddish").has_value());
    EXPECT_FALSE(Color::FromName("").has_value());
}

TEST(Color, ToRGBA8ClampsAndRounds) {
    // Rounds to nearest: 0.5 * 255 = 127.5 becomes 128, where truncation would give 127. Values
    // outside 0 to 1 are clamped first.
    EXPECT_EQ(Color(1.5f, -1.0f, 0.5f, 0.502f).ToRGBA8(), (Color32{255, 0, 128, 128}));
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 1.0f).ToRGBA8(), (Color32{51, 102, 153, 255}));
    EXPECT_EQ(Color::Yellow().ToRGBA8(), (Color32{255, 235, 4, 255}));
}

TEST(Color, ToHexRoundTripsThroughFromHex) {
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHex(), "FF8000");
    // Alpha 0.25 * 255 = 63.75 rounds to 64, which is 40 in hex.
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHexRGBA(), "FF800040");
    // Compared as text because the 8-bit step loses precision, so the floats need not match the
    // originals.
    EXPECT_EQ(Color::FromHex("#" + Color(0.1f, 0.7f, 0.3f).ToHex())->ToHex(),
              Color(0.1f, 0.7f, 0.3f).ToHex());
}

TEST(Color, ArithmeticIncludesAlpha) {
    // The factor 2 is clamped to 1, so the result stops at white.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_THAT(Color::Lerp(Color::Clear(), Color::White(), 0.5f),
                ColorNear(Color(0.5f, 0.5f, 0.5f, 0.5f), 1e-6f));
    EXPECT_EQ(Color(1, 0.5f, 0.5f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Sums are not clamped: the two opaque alphas add up to 2.
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1, 0, 1, 2));
}

}  // namespace
}  // namespace engine
