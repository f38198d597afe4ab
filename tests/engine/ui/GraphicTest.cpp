// What graphics put in their meshes and what canvases draw: rich text, text layout, image fills and
// slices, group alpha, masks, draw order, and rebuilding only on change.
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/GlyphSprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

using Image = engine::ui::Image;

// ---- rich text ------------------------------------------------------------------------------------

struct RunCase {
    const char* source;
    const char* plain;
    // Each run as "begin-end:style", style one of "-" (plain), a colour's hex, "b", "i", "s<size>".
    std::vector<std::string> runs;
};

// Writes a run in the notation of RunCase::runs. Styles are joined in the fixed order colour, b,
// i, size, so a bold italic run over the first five characters reads "0-5:bi". A size of 0 means
// the run sets none, and a fractional size loses its fraction.
std::string Describe(const TextRun& r) {
    // fmt rather than string concatenation: GCC 12 warns falsely (-Wrestrict) on the latter.
    std::string style =
        fmt::format("{}{}{}{}", r.hasColor ? r.color.ToHexRGBA() : std::string(), r.bold ? "b" : "",
                    r.italic ? "i" : "", r.size > 0 ? fmt::format("s{}", static_cast<int>(r.size)) : "");
    return fmt::format("{}-{}:{}", r.begin, r.end, style.empty() ? "-" : style);
}

class RichTextRuns : public ::testing::TestWithParam<RunCase> {};

// The rows pin down how tags nest. Closing an inner colour returns to the outer one, so "c" in the
// red-blue-red row is red again, and a tag left open lasts to the end. An unknown colour or tag
// stays in the text as typed. A closing tag that does not match the innermost open one also stays:
// in "<b><i>x</b></i>" the </b> is kept as text, bold and italic, and </i> then closes the italic.
TEST_P(RichTextRuns, TagsBecomeRunsOverThePlainText) {
    const RunCase& c = GetParam();
    std::string plain;
    std::vector<TextRun> runs;
    // Run offsets count characters of the plain text, not of the source: "+5" after "Get " is 4-6
    // although its tag comes before it.
    RichText::Parse(c.source, plain, runs);
    EXPECT_EQ(plain, c.plain) << c.source;
    std::vector<std::string> described;
    for (const TextRun& r : runs) {
        described.push_back(Describe(r));
    }
    EXPECT_EQ(described, c.runs) << c.source;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RichTextRuns, ::testing::Values(
    RunCase{"plain", "plain", {"0-5:-"}},
    RunCase{"Get <color=yellow>+5</color> power", "Get +5 power", {"0-4:-", "4-6:FFEB04FF", "6-12:-"}},
    RunCase{"<color=#FF8800>x</color>", "x", {"0-1:FF8800FF"}},
    RunCase{"<color=#00FF0080>go</color>!", "go!", {"0-2:00FF0080", "2-3:-"}},
    RunCase{"<color=\"red\">q</color>", "q", {"0-1:FF0000FF"}},
    RunCase{"<color=red>a<color=blue>b</color>c</color>", "abc", {"0-1:FF0000FF", "1-2:0000FFFF", "2-3:FF0000FF"}},
    RunCase{"<b>B</b> <i>I</i> <size=50>S</size>", "B I S", {"0-1:b", "1-2:-", "2-3:i", "3-4:-", "4-5:s50"}},
    RunCase{"<color=orange>open", "open", {"0-4:FF8000FF"}},
    RunCase{"<color=nosuch>x</color>", "<color=nosuch>x</color>", {"0-23:-"}},
    RunCase{"a < b </b> <u>", "a < b </b> <u>", {"0-14:-"}},
    RunCase{"<b><i>x</b></i>", "x</b>", {"0-5:bi"}}));
// clang-format on

// ---- text -------------------------------------------------------------------------------------------

struct TextScene : UiScene {
    // The rect is centred on its own origin, so a width of 300 puts the right edge at x = 150,
    // which the tests below rely on. Their expected heights rely on the font size of 40.
    Text& MakeText(const std::string& s, Vector2 size, TextAnchor alignment = TextAnchor::UpperLeft) {
        Canvas& canvas = MakeCanvas();
        RectTransform& rt = Node("text", Rt(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
        Text& text = rt.GetGameObject().AddComponent<Text>();
        text.SetFontSize(40);
        text.SetAlignment(alignment);
        text.SetText(s);
        return text;
    }
};

TEST_F(TextScene, ColourTagsColourTheirGlyphsAndTheTextAlphaStillApplies) {
    Text& text = MakeText("<color=red>AB</color>CD", {400, 100});
    text.SetColor({1, 1, 1, 0.5f});
    const UiMesh& mesh = text.Mesh();
    // Tags leave no glyphs behind: four letters, four quads. With four vertices to a quad, v[0]
    // belongs to A, v[4] to B and v[8] to C.
    ASSERT_EQ(mesh.QuadCount(), 4u);
    const auto& v = mesh.Vertices();
    // The tag supplies the red, while the 0.5 comes from the text's own colour.
    EXPECT_EQ(v[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(v[4].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(v[8].color, (Color{1, 1, 1, 0.5f}));
    EXPECT_LT(v[0].position.x, v[8].position.x) << "A before C";
}

TEST_F(TextScene, WrapsAtSpacesWithinItsWidthAndOverflowKeepsOneLine) {
    Text& text = MakeText("the quick brown fox jumps over", {300, 400});
    // Makes sure the string is wider than the rect on one line; otherwise the wrapping checks
    // would prove nothing.
    EXPECT_GT(text.PreferredWidth(), 300.0f);
    EXPECT_GE(text.LineCount(), 2);
    const Rect bounds = text.Mesh().Bounds();
    EXPECT_LE(bounds.XMax(), 150.0f + 8.0f) << "glyph boxes may carry a little padding past the pen";

    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // No canvas update runs in between: asking for the line count is enough to see the new
    // setting.
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_GT(text.Mesh().Bounds().XMax(), 150.0f);
}

TEST_F(TextScene, TruncateDropsLinesThatDoNotFitBelow) {
    Text& text = MakeText("one\ntwo\nthree", {400, 90});
    EXPECT_EQ(text.LineCount(), 2) << "two 40-unit lines (and their gap) fit in 90";
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(text.LineCount(), 3);
    // LineHeight is a factor of the font size, so three lines at size 40 are 120 times it.
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 3 * 40 * text.GetFont()->LineHeight());
}

struct AlignCase {
    // Only the signs of the two numbers below matter: -1 is left or bottom, 0 the middle, 1 right
    // or top.
    TextAnchor anchor;
    float centreX;  // where the glyphs' bounds are centred, across a 400 x 200 rect
    float centreY;
};
class TextAlign : public TextScene, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, TheBlockSitsWhereTheAnchorSays) {
    const AlignCase& c = GetParam();
    Text& text = MakeText("Mm", {400, 200}, c.anchor);
    const Rect b = text.Mesh().Bounds();
    const float w = text.PreferredWidth();
    const float h = text.PreferredHeight();
    // An anchored side touches the rect's edge, so the centre lies half the block's width inside
    // it: a left-aligned block 80 wide is centred at -200 + 40 = -160. The vertical case works the
    // same way from -100 and 100, with y pointing up.
    const float expectX = c.centreX < 0 ? -200 + w / 2 : c.centreX > 0 ? 200 - w / 2 : 0;
    const float expectY = c.centreY < 0 ? -100 + h / 2 : c.centreY > 0 ? 100 - h / 2 : 0;
    // The expected centre comes from the preferred size and the actual one from the glyph boxes,
    // which do not coincide exactly, hence the slack.
    EXPECT_NEAR(b.Center().x, expectX, 6.0f);
    EXPECT_NEAR(b.Center().y, expectY, 10.0f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, TextAlign, ::testing::Values(
    AlignCase{TextAnchor::UpperLeft, -1, 1}, AlignCase{TextAnchor::MiddleCenter, 0, 0},
    AlignCase{TextAnchor::LowerRight, 1, -1}, AlignCase{TextAnchor::UpperCenter, 0, 1}));
// clang-format on

TEST_F(TextScene, BestFitShrinksTheTextUntilItFits) {
    Text& text = MakeText("a long line of text", {200, 60});
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(10);
    // The limit lies above the font size of 40 set in MakeText, so a result under 40 comes from
    // fitting the rect and not from the limit.
    text.SetResizeTextMaxSize(60);
    const int used = text.FontSizeUsed();
    EXPECT_LT(used, 40);
    EXPECT_GE(used, 10);
    EXPECT_LE(text.Mesh().Bounds().width, 200.0f + 8.0f);
}

TEST_F(TextScene, ATextInAColumnGivesItsRowItsPreferredHeight) {
    Canvas& canvas = MakeCanvas();
    // Starts with no height and a top-left pivot. The text wraps at the column's 300, its
    // preferred height becomes the row's, and the fitter gives the total to the column, so the
    // width has to be settled before any height is asked for.
    RectTransform& column = Node("column", Rt(canvas), {0, 1}, {0, 1}, {}, {300, 0}, {0, 1});
    auto& layout = column.GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetChildForceExpandHeight(false);
    column.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    Text& text = Node("label", column).GetGameObject().AddComponent<Text>();
    text.SetFontSize(40);
    text.SetText("word word word word word word");
    ui.UpdateCanvases();
    const float line = 40 * text.GetFont()->LineHeight();
    // At least two lines proves the text was measured at the column's width; unwrapped it would
    // ask for one line only.
    EXPECT_GE(column.Rect().height, 2 * line - 0.01f) << "wrapped at the 300 the column gave it";
    EXPECT_FLOAT_EQ(column.Rect().height, text.PreferredHeight());

    text.SetText("word");  // one text changes: the column follows at the next update
    ui.UpdateCanvases();
    EXPECT_FLOAT_EQ(column.Rect().height, line);
}

// ---- images -----------------------------------------------------------------------------------------

float QuadArea(const UiVertex* q) {
    auto tri = [](Vector2 a, Vector2 b, Vector2 c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    return tri(q[0].position, q[1].position, q[2].position) +
           tri(q[2].position, q[3].position, q[0].position);
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method: for Horizontal 0 is left and 1 right, for Vertical 1 is
    // the top, and for Radial360 0 is the bottom, 1 the right and 2 the top.
    int origin;
    bool clockwise;
    float amount;
    Rect bounds;  // of the drawn part inside the 200 x 100 rect centred on its pivot
};

class Fills : public UiScene, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, FillAmountCutsTheGeometry) {
    const FillCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    Image& image = Node("bar", Rt(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100})
                       .GetGameObject()
                       .AddComponent<Image>();
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    const UiMesh& mesh = image.Mesh();
    float area = 0;
    for (size_t q = 0; q < mesh.QuadCount(); ++q) {
        area += QuadArea(&mesh.Vertices()[q * 4]);
    }
    // A quarter of the 200 x 100 rect is 5000. For radial fills the area matches the amount only
    // at multiples of a quarter, where the cut runs along the axes; at 0.1 the swept angle would
    // cover a different share of this oblong rect, so new radial rows should keep to quarters.
    EXPECT_NEAR(area, 200 * 100 * c.amount, 1.0f) << c.name;
    if (c.amount > 0) {
        const Rect b = mesh.Bounds();
        EXPECT_NEAR(b.XMin(), c.bounds.XMin(), 1e-3f) << c.name;
        EXPECT_NEAR(b.XMax(), c.bounds.XMax(), 1e-3f) << c.name;
        EXPECT_NEAR(b.YMin(), c.bounds.YMin(), 1e-3f) << c.name;
        EXPECT_NEAR(b.YMax(), c.bounds.YMax(), 1e-3f) << c.name;
        // Texture coordinates follow the cut: the right edge of a left-origin fill samples u = amount.
        if (c.method == Image::FillMethod::Horizontal && c.origin == 0) {
            // Vertex 2 is the top-right corner of the first quad, as corners run bottom-left,
            // top-left, top-right, bottom-right.
            EXPECT_NEAR(mesh.Vertices()[2].uv.x, c.amount, 1e-6f);
        }
    } else {
        // An empty fill makes no quads at all, rather than quads of zero size, and its bounds are
        // not compared.
        EXPECT_EQ(mesh.QuadCount(), 0u);
    }
}

using F = Image::FillMethod;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Fills, ::testing::Values(
    FillCase{"quarter from the left", F::Horizontal, 0, true, 0.25f, Rect::MinMax(-100, -50, -50, 50)},
    FillCase{"quarter from the right", F::Horizontal, 1, true, 0.25f, Rect::MinMax(50, -50, 100, 50)},
    FillCase{"half from the top", F::Vertical, 1, true, 0.5f, Rect::MinMax(-100, 0, 100, 50)},
    FillCase{"empty", F::Horizontal, 0, true, 0.0f, {}},
    FillCase{"radial quarter from the bottom, clockwise", F::Radial360, 0, true, 0.25f, Rect::MinMax(-100, -50, 0, 0)},
    FillCase{"radial half from the top, anticlockwise", F::Radial360, 2, false, 0.5f, Rect::MinMax(-100, -50, 0, 50)},
    FillCase{"radial three quarters from the right", F::Radial360, 1, true, 0.75f, Rect::MinMax(-100, -50, 100, 50)},
    FillCase{"radial full", F::Radial360, 0, true, 1.0f, Rect::MinMax(-100, -50, 100, 50)}));
// clang-format on

TEST_F(UiScene, SlicedImageKeepsItsBordersAndShrinksThemInSmallRects) {
    Canvas& canvas = MakeCanvas();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture2D>(64, 64);
    sprite->border = {16, 16, 16, 16};
    RectTransform& rt = Node("panel", Rt(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    Image& image = rt.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetType(Image::Type::Sliced);
    const UiMesh& mesh = image.Mesh();
    ASSERT_EQ(mesh.QuadCount(), 9u);
    const UiVertex* corner = &mesh.Vertices()[0];  // bottom-left corner piece
    EXPECT_EQ(corner[0].position, (Vector2{-100, -50}));
    // The corner keeps its 16 units whatever the rect's size: -100 + 16 = -84 and -50 + 16 = -34.
    // Its texture coordinate is 16 / 64 = 0.25.
    EXPECT_EQ(corner[2].position, (Vector2{-84, -34}));
    EXPECT_EQ(corner[2].uv, (Vector2{0.25f, 0.25f}));
    // The preferred width is that of the left and right borders together, 16 + 16, not the
    // texture's 64.
    EXPECT_FLOAT_EQ(image.PreferredWidth(), 32);

    image.SetFillCenter(false);
    // Nine pieces less the middle one.
    EXPECT_EQ(image.Mesh().QuadCount(), 8u);

    rt.SetSizeDelta({20, 20});
    // Borders of 16 + 16 do not fit in 20, so they shrink to 10 each and the bottom-left piece
    // runs from (-10, -10) to (0, 0).
    EXPECT_EQ(image.Mesh().Vertices()[2].position, (Vector2{0, 0})) << "borders meet in the middle";
}

TEST_F(UiScene, AGlyphSpriteDrawsItsBadgeDiscAndGlyphFromTheFontAtlas) {
    Canvas& canvas = MakeCanvas();
    std::string error;
    // Blue is the glyph and red the badge; two different colours let the checks below tell which
    // quad is which.
    SpritePtr sprite = MakeGlyphSprite("\u2605", Color{0, 0, 1, 1}, Color{1, 0, 0, 1}, error);
    ASSERT_TRUE(sprite) << error;
    RectTransform& rt = Node("icon", Rt(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100});
    Image& image = rt.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetColor({1, 1, 1, 0.5f});
    ASSERT_NE(IconFont(), nullptr);
    // Disc and glyph both come from the icon font's atlas, so the image needs a single texture for
    // its two quads.
    EXPECT_EQ(image.MainTexture(), IconFont()->Atlas().get()) << "drawn from the distance field";
    const UiMesh& mesh = image.Mesh();
    ASSERT_EQ(mesh.QuadCount(), 2u) << "the disc, then the glyph over it";
    const auto& v = mesh.Vertices();
    EXPECT_EQ(v[0].color, (Color{1, 0, 0, 0.5f})) << "the badge, times the image's colour";
    EXPECT_EQ(v[4].color, (Color{0, 0, 1, 0.5f}));
    // Corners 0 and 2 lie opposite each other, so they are enough to give the quad's rect.
    const Rect disc = Rect::MinMax(v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y);
    EXPECT_NEAR(std::max(disc.width, disc.height), 100.0f, 0.01f) << "the largest square of 300 x 100";
    EXPECT_NEAR(disc.x + disc.width * 0.5f, 0.0f, 0.01f);
    const Rect star = Rect::MinMax(v[4].position.x, v[4].position.y, v[6].position.x, v[6].position.y);
    EXPECT_LT(std::max(star.width, star.height), 70.0f) << "inside the disc";
    EXPECT_EQ(v[4].uv, (Vector2{IconFont()->GetGlyph(U'\u2605').uv.XMin(),
                                IconFont()->GetGlyph(U'\u2605').uv.YMin()}));

    std::string refused;
    // More than one character is refused with an empty result and a message. The nullopt stands
    // for a sprite without a badge.
    EXPECT_FALSE(MakeGlyphSprite("ab", Color::White(), std::nullopt, refused));
    EXPECT_NE(refused.find("one character"), std::string::npos) << refused;
}

TEST_F(UiScene, PreserveAspectFitsTheSpriteInsideItsRectByThePivot) {
    Canvas& canvas = MakeCanvas();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture2D>(128, 64);
    sprite->rect = {0, 0, 100, 50};
    RectTransform& rt = Node("icon", Rt(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    Image& image = rt.GetGameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // The 100 x 50 region is twice as wide as high, so in a 200 x 200 rect it is drawn 200 x 100.
    // The 100 units left over are shared by the pivot, here half below and half above.
    EXPECT_EQ(image.Mesh().Bounds(), Rect(-100, -50, 200, 100));
    EXPECT_EQ(image.Mesh().Vertices()[2].uv, (Vector2{100.0f / 128.0f, 50.0f / 64.0f}))
        << "the sprite's region";
    // With the pivot at the bottom the rect spans y from 0 to 200 and the leftover height goes
    // entirely above the sprite.
    rt.SetPivot({0.5f, 0});
    EXPECT_EQ(image.Mesh().Bounds(), Rect(-100, 0, 200, 100)) << "sits at the bottom with a bottom pivot";
    EXPECT_FLOAT_EQ(image.PreferredWidth(), 100);
}

// ---- what canvases draw ------------------------------------------------------------------------------

TEST_F(UiScene, CanvasGroupAlphasMultiplyDownTheTree) {
    Canvas& canvas = MakeCanvas();
    RectTransform& outer = Node("outer", Rt(canvas));
    RectTransform& inner = Node("inner", outer);
    outer.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& innerGroup = inner.GetGameObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    Image& image = Node("image", inner).GetGameObject().AddComponent<Image>();
    image.SetColor({1, 1, 1, 0.8f});
    ui.UpdateCanvases();
    // ComputeAlpha covers the groups alone, 0.5 * 0.5; the image's 0.8 comes in only with the
    // vertex colours.
    EXPECT_FLOAT_EQ(CanvasGroup::ComputeAlpha(*image.GetRectTransform()), 0.25f);
    ASSERT_EQ(canvas.DrawList().vertices.size(), 4u);
    EXPECT_EQ(canvas.DrawList().vertices[0].color.a, 51) << "0.5 * 0.5 * 0.8 of 255";

    innerGroup.SetIgnoreParentGroups(true);
    ui.UpdateCanvases();
    // 0.5 * 0.8 * 255 = 102, as the outer group's 0.5 no longer counts.
    EXPECT_EQ(canvas.DrawList().vertices[0].color.a, 102) << "only the inner group and the colour";

    innerGroup.SetAlpha(0);
    ui.UpdateCanvases();
    EXPECT_TRUE(canvas.DrawList().vertices.empty()) << "fully transparent: nothing drawn";
}

TEST_F(UiScene, RectMaskClipsAndCullsItsChildren) {
    Canvas& canvas = MakeCanvas();
    // Anchor and pivot at the bottom-left make the viewport cover 100 to 300 on both axes of the
    // canvas. The first child covers 100 to 200 inside it and fits; the second starts at 550, far
    // past its 200.
    RectTransform& viewport = Node("viewport", Rt(canvas), {0, 0}, {0, 0}, {100, 100}, {200, 200}, {0, 0});
    viewport.GetGameObject().AddComponent<RectMask2D>();
    Image& inside = Node("inside", viewport, {0, 0}, {0, 0}, {150, 150}, {100, 100})
                        .GetGameObject()
                        .AddComponent<Image>();
    Image& outside = Node("outside", viewport, {0, 0}, {0, 0}, {600, 600}, {100, 100})
                         .GetGameObject()
                         .AddComponent<Image>();
    ui.UpdateCanvases();
    EXPECT_GE(inside.Depth(), 0);
    EXPECT_EQ(outside.Depth(), -1) << "culled";
    const UiDrawList& list = canvas.DrawList();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].clipped);
    EXPECT_EQ(list.commands[0].clip, Rect(100, 100, 200, 200));
    // Four vertices are the inside image alone: the culled one adds nothing to the list, instead
    // of being left to the clip rect.
    EXPECT_EQ(list.vertices.size(), 4u);
}

TEST_F(UiScene, CanvasesDrawBySortOrderAndNodesByHierarchy) {
    // The canvas with the higher order is made first, so the expected sequence cannot come from
    // the order of creation.
    Canvas& top = MakeCanvas("top", 3);
    Canvas& bottom = MakeCanvas("bottom", 1);
    Image& first = Node("first", Rt(bottom)).GetGameObject().AddComponent<Image>();
    Image& second = Node("second", Rt(bottom)).GetGameObject().AddComponent<Image>();
    Node("over", Rt(top)).GetGameObject().AddComponent<Image>();
    first.SetColor(Color::Red());
    second.SetColor(Color::Blue());
    ui.UpdateCanvases();
    ASSERT_EQ(ui.DrawLists().size(), 2u);
    EXPECT_EQ(ui.DrawLists()[0], &bottom.DrawList());
    EXPECT_EQ(ui.DrawLists()[1], &top.DrawList());
    EXPECT_EQ(bottom.DrawList().vertices[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(bottom.DrawList().vertices[4].color, (Color32{0, 0, 255, 255}));

    // Only the sibling order changes here, and that alone has to bring about a new list with blue
    // first.
    second.GetTransform().SetAsFirstSibling();
    ui.UpdateCanvases();
    EXPECT_EQ(bottom.DrawList().vertices[0].color, (Color32{0, 0, 255, 255}));
    EXPECT_LT(second.Depth(), first.Depth());
}

TEST_F(UiScene, NothingIsRebuiltUntilSomethingChanges) {
    Canvas& canvas = MakeCanvas();
    Image& image = Node("image", Rt(canvas)).GetGameObject().AddComponent<Image>();
    // The first frame does the initial build, so the count taken after it is a baseline for the
    // quiet frames.
    engine.Frame(1.0f / 60.0f);
    const uint64_t builds = ui.BuildCount();
    for (int i = 0; i < 5; ++i) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(ui.BuildCount(), builds);

    image.SetColor(Color::Green());
    engine.Frame(1.0f / 60.0f);
    // One change costs exactly one build, and moving the node below costs one more.
    EXPECT_EQ(ui.BuildCount(), builds + 1);
    image.GetTransform().SetLocalPosition({5, 0, 0});
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(ui.BuildCount(), builds + 2);
    // The left edge in canvas space: the centre at 540, moved by 5, less half of the node's width
    // of 100, which gives 495.
    EXPECT_EQ(canvas.DrawList().vertices[0].position.x, 540 + 5 - 50);
}

TEST_F(UiScene, GradientEffectBlendsTopToBottom) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Node("card", Rt(canvas));
    Image& image = rt.GetGameObject().AddComponent<Image>();
    auto& gradient = rt.GetGameObject().AddComponent<GradientEffect>();
    gradient.SetColors(Color::Red(), Color::Blue());
    const auto& v = image.Mesh().Vertices();
    EXPECT_EQ(v[1].color, Color::Red()) << "top-left";
    EXPECT_EQ(v[0].color, Color::Blue()) << "bottom-left";
    gradient.SetDirection(GradientEffect::Direction::Horizontal);
    // The mesh is fetched anew after the direction changes. Vertices 0 and 3 are both bottom
    // corners, so they differ only when the blend runs sideways.
    EXPECT_EQ(image.Mesh().Vertices()[0].color, Color::Red()) << "left";
    EXPECT_EQ(image.Mesh().Vertices()[3].color, Color::Blue()) << "right";
}

}  // namespace
