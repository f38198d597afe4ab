// The glyph atlas the world texts and the UI share.
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class DefaultFont : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::Default()) {
            GTEST_SKIP() << "DejaVu Sans is not installed";
        }
    }
    Font& font = *Font::Default();
};

TEST_F(DefaultFont, MetricsSpanOneUnitFromDescentToAscent) {
    EXPECT_NEAR(font.Ascent() - font.Descent(), 1.0f, 1e-5f);
    EXPECT_GT(font.Ascent(), 0.5f);
    EXPECT_LT(font.Descent(), 0.0f);
    EXPECT_GE(font.LineHeight(), 1.0f);
    EXPECT_TRUE(font.Atlas()->IsDistanceField());
    EXPECT_EQ(font.Atlas()->Format(), TextureFormat::R8);
}

TEST_F(DefaultFont, LaysOutVisibleGlyphsOnTheBaseline) {
    std::vector<GlyphQuad> quads;
    const float width = font.LayoutLine("Lv 7", {100, 50}, 20, quads);
    EXPECT_EQ(quads.size(), 3u);  // the space has no quad
    EXPECT_NEAR(width, font.MeasureLine("Lv 7", 20), 1e-4f);
    EXPECT_GT(quads[1].rect.x, quads[0].rect.x);
    // 'L' stands on the baseline: its box (with the distance-field margin) straddles y = 50.
    EXPECT_LT(quads[0].rect.y, 50.0f);
    EXPECT_GT(quads[0].rect.YMax(), 50.0f + 0.6f * 20);
    EXPECT_GT(font.MeasureLine("WW", 20), font.MeasureLine("ii", 20));
    EXPECT_NEAR(font.MeasureLine("ab", 40), 2 * font.MeasureLine("ab", 20), 1e-3f);
}

TEST_F(DefaultFont, IconGlyphsAreBakedOnFirstUse) {
    const char32_t triangle = 0x25B2;  // ▲
    EXPECT_TRUE(font.HasGlyph(triangle));
    const uint32_t version = font.Atlas()->ContentVersion();
    const Glyph& g = font.GetGlyph(triangle);
    EXPECT_TRUE(g.present);
    EXPECT_GT(g.uv.width, 0.0f);
    EXPECT_NE(font.Atlas()->ContentVersion(), version);
    const uint32_t after = font.Atlas()->ContentVersion();
    font.GetGlyph(triangle);
    EXPECT_EQ(font.Atlas()->ContentVersion(), after);
}

// A glyph's distance field is drawn when the atlas is read, not when the glyph is laid out: the
// centre of a solid glyph reads inside its edge, the atlas's corner (no glyph) stays outside.
TEST_F(DefaultFont, AGlyphsFieldIsInTheAtlasWhenItIsRead) {
    const Glyph& g = font.GetGlyph(0x25A0);  // ■, solid in its middle
    ASSERT_TRUE(g.present);
    const Texture2D& atlas = *font.Atlas();
    const int x = static_cast<int>((g.uv.x + g.uv.width * 0.5f) * static_cast<float>(atlas.Width()));
    const int y = static_cast<int>((g.uv.y + g.uv.height * 0.5f) * static_cast<float>(atlas.Height()));
    EXPECT_GT(atlas.GetPixel(x, y).r, 128);
    EXPECT_EQ(atlas.GetPixel(0, 0).r, 0);
}

TEST_F(DefaultFont, MissingGlyphsStillAdvance) {
    const Glyph& g = font.GetGlyph(0x10FFFD);  // a private-use code point no font has
    EXPECT_FALSE(g.present);
    EXPECT_GT(g.advance, 0.0f);
}

TEST(Font, LoadNamesTheFileThatFailed) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

struct Utf8Case {
    const char* text;
    std::vector<char32_t> codepoints;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesCodePoints) {
    const std::string_view s = GetParam().text;
    std::vector<char32_t> out;
    size_t pos = 0;
    while (pos < s.size()) {
        out.push_back(Font::NextCodepoint(s, pos));
    }
    EXPECT_EQ(out, GetParam().codepoints);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8,
                         ::testing::Values(Utf8Case{"Lv", {'L', 'v'}},
                                           Utf8Case{"\xE2\x96\xB2+5", {0x25B2, '+', '5'}},  // ▲+5
                                           Utf8Case{"\xC3\xA9", {0xE9}},
                                           Utf8Case{"\xF0\x9F\x98\x80", {0x1F600}},
                                           Utf8Case{"\xE2\x96", {0xFFFD}},  // cut short
                                           Utf8Case{"\xE2"
                                                    "A",
                                                    {0xFFFD}},  // not a continuation
                                           Utf8Case{"\xFF"
                                                    "a",
                                                    {0xFFFD, 'a'}}));

}  // namespace
