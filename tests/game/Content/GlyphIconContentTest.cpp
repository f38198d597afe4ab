// Authored icons: a settings asset's `_icon` is one glyph of the icon font with a tint and an
// optional badge; anything else is refused when the content is read, naming the file and field.
#include "game/Scripts/Game/StatSystem/StatSettings.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include "tests/game/Support/ContentFolder.h"

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/ui/GlyphSprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests need this font file on the machine. If it cannot be loaded, the fatal check in SetUp
// fails and the test body does not run.
constexpr const char* kBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Installs the icon font before any content is read, since a glyph is checked against it, and
// removes it afterwards because the setting is global and would otherwise carry over into later
// tests.
class GlyphIcons : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        std::shared_ptr<engine::Font> bold = engine::Font::Load(kBoldFace, error);
        ASSERT_TRUE(bold) << error;
        engine::ui::SetIconFont(bold);
    }
    void TearDown() override { engine::ui::SetIconFont(nullptr); }

    // Pastes the icon in as raw JSON, with no quoting or escaping. That lets a case pass something
    // that is not an object, such as a bare string. The _id is item_x whatever key the file is
    // added under.
    static std::string Item(const std::string& icon) {
        return R"({"$type": "InventoryItem", "_id": "item_x", "_icon": )" + icon + "}";
    }

    engine::Engine engine;
    content_test::ContentFolder content;
};

// Three assets cover the shapes an icon can take: tint and badge, tint alone, and no icon at all,
// which must read as a null sprite and not as an empty one.
TEST_F(GlyphIcons, AnIconReadsAsAGlyphWithItsTintAndBadge) {
    content.AddSettings("item_card", Item(R"({"glyph": "✈", "tint": "#FFFFFF", "badge": "#4ADE80"})"));
    content.AddSettings("stat_range",
                        R"({"$type": "StatSettings", "_id": "Range", "_maxValue": 2000, "_title": "Range",
                            "_icon": {"glyph": "▲", "tint": "#3DD6FF"}})");
    content.AddSettings("item_plain", R"({"$type": "InventoryItem", "_id": "item_plain"})");
    const engine::ValidationReport report = content.Validate();
    ASSERT_TRUE(report.Ok()) << report.ToString();
    content.Open();

    const engine::ui::Sprite* card = content.Load<fendrel::InventoryItem>("item_card")->Icon();
    // Fatal, as the lines below dereference both the sprite and its optional glyph.
    ASSERT_TRUE(card != nullptr && card->glyph.has_value());
    EXPECT_EQ(card->glyph->text, "✈");
    EXPECT_EQ(card->glyph->codepoint, U'\u2708');
    EXPECT_EQ(card->glyph->tint, *engine::Color::FromHex("#FFFFFF"));
    // Compares optional with optional, so a missing badge fails here just as a wrong colour does.
    EXPECT_EQ(card->glyph->badge, engine::Color::FromHex("#4ADE80"));

    const engine::ui::Sprite* range = content.Load<fendrel::StatSettings>("stat_range")->Icon();
    ASSERT_TRUE(range != nullptr && range->glyph.has_value());
    EXPECT_EQ(range->glyph->codepoint, U'\u25B2');
    EXPECT_FALSE(range->glyph->badge.has_value());
    EXPECT_EQ(content.Load<fendrel::InventoryItem>("item_plain")->Icon(), nullptr) << "no icon authored";
}

// One authored icon that must be refused. The icon is the raw JSON of the field. A case without a
// glyph is reported like an empty one, which is why its reason ends in ''.
struct RefusedIcon {
    const char* icon;
    const char* field;   // where the message points
    const char* reason;  // what it says
};

class GlyphIconsRefused : public GlyphIcons, public ::testing::WithParamInterface<RefusedIcon> {};

TEST_P(GlyphIconsRefused, NamingTheFileFieldAndRule) {
    const RefusedIcon& c = GetParam();
    content.AddSettings("item_x", Item(c.icon));
    const engine::ValidationReport report = content.Validate();
    ASSERT_FALSE(report.Ok()) << c.icon;
    const std::string text = report.ToString();
    EXPECT_NE(text.find("settings/item_x.json"), std::string::npos) << text;
    // The colon makes the match exact at the end of the field: "_icon: " is not found in a message
    // about "_icon.tint: ", so an error reported at the wrong depth fails.
    EXPECT_NE(text.find(std::string(c.field) + ": "), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, GlyphIconsRefused, ::testing::Values(
    RefusedIcon{R"({"glyph": "漢", "tint": "#FFFFFF"})", "_icon", "(U+6F22) is not in the icon font DejaVuSans-Bold.ttf"},
    RefusedIcon{R"({"glyph": "ab"})", "_icon", "a glyph icon is one character, found 'ab'"},
    RefusedIcon{R"({"tint": "#FFFFFF"})", "_icon", "a glyph icon is one character, found ''"},
    RefusedIcon{R"({"glyph": "●", "tint": "goldish"})", "_icon.tint", "'goldish' is not a colour"},
    RefusedIcon{R"({"glyph": "●", "colour": "#FFC83D"})", "_icon", "unknown field 'colour'"},
    RefusedIcon{R"("●")", "_icon", "expected an object"}));
// clang-format on

}  // namespace
