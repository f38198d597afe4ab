// Rect placement from anchors and pivots, canvas scaling, layout groups and fitters.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

// Checks where UI rects end up against positions and sizes worked out by hand. The tests build a
// small tree on a 1080 x 1920 screen and read its rects straight away for plain anchoring, or
// after an update or forced rebuild when a layout group or fitter sets them. Tables drive the
// placement, stack, grid and aspect tests, while the others follow one situation step by step.
// World corners are measured y up, but layout group results go through TopLeftIn, which measures y
// down from the parent's top-left. Vectors compare within 0.001 per axis to allow for float
// rounding.
void ExpectVec(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// ---- anchors and pivots at two screen sizes ----------------------------------------------------

struct PlacementCase {
    const char* name;
    // The last two go in as anchored position and size delta. The delta is added to the span
    // between the anchors, so it is the plain size only where the anchors coincide: the bottom
    // bar's -40 on a 1080 span gives a rect 1040 wide.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    engine::Rect localRect;  // the same on both screens along fixed axes, wider on the tall one
    Vector2 worldMinA;       // 1080 x 1920: scale 1, canvas 1080 x 1920 units
    // In the top-right case the pivot sits at (1080 - 10, 2400 - 20) = (1070, 2380) units. Taking
    // off the 100 x 50 size leaves (970, 2330), which the 0.5 scale turns into (485, 1165) pixels.
    Vector2 worldMinB;       // 540 x 1200: scale 0.5 (width match), canvas 1080 x 2400 units
    engine::Rect localRectB;
};

class Placement : public UiScene, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, AnchorsAndPivotPlaceTheRectOnEitherScreen) {
    const PlacementCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    RectTransform& node = Node("node", Rt(canvas), c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);

    // The rect is relative to the node's pivot, so its origin is minus pivot times size. A pivot
    // of (1, -1) on 100 x 40 gives (-100, 40), a rect lying wholly above its pivot.
    EXPECT_EQ(node.Rect(), c.localRect) << c.name;
    ExpectVec(WorldMin(node), c.worldMinA, c.name);

    // Matching width gives 540 / 1080 = 0.5, and 1200 / 0.5 makes the canvas 2400 units tall. The
    // same node is read again with no update call between, so rects have to follow a screen change
    // by themselves.
    ui.SetScreenSize(540, 1200);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_EQ(node.Rect(), c.localRectB) << c.name;
    ExpectVec(WorldMin(node), c.worldMinB, c.name);
    ExpectVec(node.AnchoredPosition(), c.position, "anchored position is kept");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Placement, ::testing::Values(
    PlacementCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
                  {-100, -50, 200, 100}, {440, 910}, {220, 575}, {-100, -50, 200, 100}},
    PlacementCase{"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
                  {-540, -960, 1080, 1920}, {0, 0}, {0, 0}, {-540, -1200, 1080, 2400}},
    PlacementCase{"top-right corner, pivot at its own top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
                  {-100, -50, 100, 50}, {970, 1850}, {485, 1165}, {-100, -50, 100, 50}},
    PlacementCase{"bottom bar stretched across with insets", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 80},
                  {-520, 0, 1040, 80}, {20, 30}, {10, 15}, {-520, 0, 1040, 80}},
    PlacementCase{"pivot outside the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, -1}, {0, 0}, {100, 40},
                  {-100, 40, 100, 40}, {440, 1000}, {220, 620}, {-100, 40, 100, 40}}));
// clang-format on

TEST_F(UiScene, OffsetsMoveCornersAndKeepTheOtherCorner) {
    Canvas& canvas = MakeCanvas();
    RectTransform& node = Stretch("panel", Rt(canvas));
    // With stretched anchors offsetMin counts from (0, 0) and offsetMax from (1080, 1920), so a
    // negative max offset moves inwards: 1080 - 30 = 1050 and 1920 - 40 = 1880.
    node.SetOffsetMin({10, 20});
    node.SetOffsetMax({-30, -40});
    ExpectVec(WorldMin(node), {10, 20}, "min corner");
    ExpectVec(WorldMax(node), {1050, 1880}, "max corner");
    ExpectVec(node.OffsetMin(), {10, 20}, "offsetMin reads back");
    ExpectVec(node.OffsetMax(), {-30, -40}, "offsetMax reads back");
}

TEST_F(UiScene, ChildRectsFollowTheirParentsResize) {
    Canvas& canvas = MakeCanvas();
    RectTransform& panel = Node("panel", Rt(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
    // Anchored over the left quarter of its parent with no size delta, so its width is 0.25 of the
    // panel's: 100 of 400, then 200 of 800.
    RectTransform& fill = Node("fill", panel, {0, 0}, {0.25f, 1}, {}, {0, 0});
    EXPECT_FLOAT_EQ(fill.Rect().width, 100.0f);
    panel.SetSizeDelta({800, 400});
    EXPECT_FLOAT_EQ(fill.Rect().width, 200.0f);
    // The panel grows about its centred pivot, so its left edge moves out to 540 - 400 = 140 while
    // the bottom stays at 960 - 200 = 760.
    ExpectVec(WorldMin(fill), {140, 760}, "left edge follows the parent's");
}

TEST_F(UiScene, SettingTheWorldPositionMovesTheAnchoredPosition) {
    Canvas& canvas = MakeCanvas();
    RectTransform& item = Node("item", Rt(canvas));
    item.SetPosition({100, 200, 0});
    // The item's anchors meet at the canvas centre, (540, 960), and the anchored position is
    // counted from there.
    ExpectVec(item.AnchoredPosition(), {100 - 540, 200 - 960}, "anchored follows a direct move");

    // Reparenting keeps the world position when asked to, and the anchored position otherwise.
    RectTransform& slot = Node("slot", Rt(canvas), {0, 0}, {0, 0}, {300, 300}, {50, 50});
    item.SetParent(&slot, true);
    EXPECT_NEAR(item.Position().x, 100, 1e-3f);
    EXPECT_NEAR(item.Position().y, 200, 1e-3f);
    // Passing false carries the anchored position across both moves, so the world position
    // changes. Setting it to zero then puts the item on the slot's centre, x = 300.
    item.SetParent(&Rt(canvas), false);
    item.SetParent(&slot, false);
    item.SetAnchoredPosition({0, 0});
    EXPECT_NEAR(item.Position().x, 300, 1e-3f);
}

TEST_F(UiScene, NodesInTwoCanvasesShareOnePixelSpace) {
    Canvas& a = MakeCanvas("a");
    Canvas& b = MakeCanvas("b", 5);
    b.GetGameObject().GetComponent<CanvasScaler>()->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    RectTransform& target = Node("target", Rt(a), {1, 1}, {1, 1}, {-100, -100}, {80, 80});
    RectTransform& tracker = Node("tracker", Rt(b));
    tracker.SetPosition(target.Position());
    // The target's centre is at (980, 1820) and the tracker is put on that point. It is 100 across
    // against the target's 80, so its min corner lies 10 further out on both axes, 930 against 940
    // in x.
    ExpectVec(WorldMin(tracker) + Vector2{10, 10}, WorldMin(target),
              "same world point, different canvas scale");
}

// ---- layout groups ------------------------------------------------------------------------------

struct StackCase {
    const char* name;
    bool vertical;
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool forceExpandMain;
    // Set on the main axis only, so the expected sizes on the other axis come from force
    // expansion.
    float preferred[3];  // along the main axis
    float flexible[3];
    // Found by walking the main axis from the start padding, adding each child's size and the
    // spacing. The column at the top gives 30, then 30 + 100 + 5 = 135, then 135 + 50 + 5 = 190.
    Vector2 topLeft[3];  // of each child inside the 500 x 400 group, y down
    Vector2 size[3];
};

class Stack : public UiScene, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stack, ChildrenArePlacedWithPaddingAndSpacing) {
    const StackCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    RectTransform& group = Node("group", Rt(canvas), {0, 1}, {0, 1}, {0, 0}, {500, 400}, {0, 1});
    HorizontalOrVerticalLayoutGroup* layout = nullptr;
    if (c.vertical) {
        layout = &group.GetGameObject().AddComponent<VerticalLayoutGroup>();
    } else {
        layout = &group.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    }
    layout->SetPadding(c.padding);
    layout->SetSpacing(c.spacing);
    layout->SetChildAlignment(c.alignment);
    // The cross axis is expanded in both directions of stack, so children fill the group across:
    // 470 in a column with 30 of side padding, 400 in a row. The main axis expands only when the
    // case asks for it, because otherwise the spare room would go into the children and hide their
    // preferred sizes and the alignment.
    layout->SetChildForceExpandWidth(c.vertical || c.forceExpandMain);
    layout->SetChildForceExpandHeight(!c.vertical || c.forceExpandMain);
    RectTransform* children[3];
    for (int i = 0; i < 3; ++i) {
        children[i] = &Node("child" + std::to_string(i), group);
        auto& element = children[i]->GetGameObject().AddComponent<LayoutElement>();
        if (c.vertical) {
            element.SetPreferredHeight(c.preferred[i]);
            element.SetFlexibleHeight(c.flexible[i]);
        } else {
            element.SetPreferredWidth(c.preferred[i]);
            // Flexible values share out the surplus. With 0, 1, 0 the middle child takes all 160
            // and becomes 260 wide, which puts the third at 10 + 100 + 10 + 260 + 10 = 390.
            element.SetFlexibleWidth(c.flexible[i]);
        }
    }
    ui.UpdateCanvases();
    for (int i = 0; i < 3; ++i) {
        ExpectVec(TopLeftIn(*children[i], group), c.topLeft[i], c.name);
        ExpectVec(children[i]->Rect().Size(), c.size[i], c.name);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Stack, ::testing::Values(
    // Padding left 10, right 20, top 30, bottom 40: a column 470 wide starting 30 down.
    StackCase{"column at the top", true, {10, 20, 30, 40}, 5, TextAnchor::UpperLeft, false,
              {100, 50, 20}, {0, 0, 0}, {{10, 30}, {10, 135}, {10, 190}}, {{470, 100}, {470, 50}, {470, 20}}},
    // 400 - 70 padding - 180 content leaves 150; centred: 75 further down.
    StackCase{"column centred", true, {10, 20, 30, 40}, 5, TextAnchor::MiddleCenter, false,
              {100, 50, 20}, {0, 0, 0}, {{10, 105}, {10, 210}, {10, 265}}, {{470, 100}, {470, 50}, {470, 20}}},
    // The flexible child takes all 500 - 20 - 20 - 300 = 160 of surplus.
    StackCase{"row with one flexible child", false, {10, 10, 0, 0}, 10, TextAnchor::UpperLeft, false,
              {100, 100, 100}, {0, 1, 0}, {{10, 0}, {120, 0}, {390, 0}}, {{100, 400}, {260, 400}, {100, 400}}},
    // Forced expansion shares the surplus equally.
    StackCase{"row force-expanded", false, {0, 0, 0, 0}, 10, TextAnchor::UpperLeft, true,
              {100, 100, 100}, {0, 0, 0}, {{0, 0}, {170, 0}, {340, 0}}, {{160, 400}, {160, 400}, {160, 400}}},
    // 1000 wanted in 500: each child shrinks toward its min size (0) by the same fraction.
    StackCase{"row too narrow", false, {0, 0, 0, 0}, 0, TextAnchor::UpperLeft, false,
              {400, 400, 200}, {0, 0, 0}, {{0, 0}, {200, 0}, {400, 0}}, {{200, 400}, {200, 400}, {100, 400}}}));
// clang-format on

TEST_F(UiScene, ReverseArrangementLaysOutLastToFirst) {
    Canvas& canvas = MakeCanvas();
    RectTransform& group = Node("group", Rt(canvas), {0, 1}, {0, 1}, {}, {300, 100}, {0, 1});
    auto& layout = group.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    layout.SetReverseArrangement(true);
    // With expansion on, the 300 - 120 = 180 units to spare would widen the children and the first
    // would no longer start at 70.
    layout.SetChildForceExpandWidth(false);
    RectTransform& first = Node("first", group);
    RectTransform& second = Node("second", group);
    first.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(50);
    second.GetGameObject().AddComponent<LayoutElement>().SetPreferredWidth(70);
    ui.UpdateCanvases();
    ExpectVec(TopLeftIn(second, group), {0, 0}, "last child first");
    ExpectVec(TopLeftIn(first, group), {70, 0}, "first child after it");
}

TEST_F(UiScene, IgnoredAndInactiveChildrenTakeNoPlace) {
    Canvas& canvas = MakeCanvas();
    RectTransform& group = Node("group", Rt(canvas), {0, 1}, {0, 1}, {}, {300, 300}, {0, 1});
    auto& layout = group.GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetChildForceExpandHeight(false);
    RectTransform& a = Node("a", group);
    RectTransform& hidden = Node("hidden", group);
    RectTransform& floating = Node("floating", group);
    RectTransform& b = Node("b", group);
    for (RectTransform* r : {&a, &hidden, &floating, &b}) {
        r->GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(40);
    }
    // Two ways out of the layout: floating stays active but opts out, while hidden is inactive.
    // Both sit between a and b, so a place kept for either would push b past 40.
    floating.GetGameObject().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    hidden.GetGameObject().SetActive(false);
    ui.UpdateCanvases();
    ExpectVec(TopLeftIn(b, group), {0, 40}, "b right after a");

    hidden.GetGameObject().SetActive(true);
    ui.UpdateCanvases();
    ExpectVec(TopLeftIn(b, group), {0, 80}, "re-activated child takes its place again");
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::StartAxis axis;
    GridLayoutGroup::Constraint constraint;
    // Has no effect under Flexible: that case passes 2 and still gets three columns, since the
    // width decides.
    int constraintCount;
    // Cells step by size plus spacing, 110 across and 55 down, starting from the padding of 5.
    // That puts columns at 5, 115 and 225 and rows at 5, 60 and 115.
    Vector2 topLeft[5];
};

class Grid : public UiScene, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Grid, CellsFillFromTheStartCornerAlongTheStartAxis) {
    const GridCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    // 5 + 3 cells of 100 + 2 gaps of 10 + 5 = 330 wide: three columns fit when flexible.
    RectTransform& group = Node("grid", Rt(canvas), {0, 1}, {0, 1}, {}, {330, 300}, {0, 1});
    auto& grid = group.GetGameObject().AddComponent<GridLayoutGroup>();
    grid.SetPadding({5, 5, 5, 5});
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    // Starting at the right reverses the columns but not the rows: the first cell goes to 330 - 5
    // - 100 = 225 and the next to 115.
    grid.SetStartCorner(c.corner);
    // The axis that fills first. With Vertical and two rows the second cell goes below the first,
    // to (5, 60), and the third opens a new column at (115, 5).
    grid.SetStartAxis(c.axis);
    grid.SetConstraint(c.constraint);
    grid.SetConstraintCount(c.constraintCount);
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) {
        cells[i] = &Node("cell" + std::to_string(i), group);
    }
    ui.UpdateCanvases();
    for (int i = 0; i < 5; ++i) {
        ExpectVec(TopLeftIn(*cells[i], group), c.topLeft[i], c.name);
        ExpectVec(cells[i]->Rect().Size(), {100, 50}, c.name);
    }
}

using G = GridLayoutGroup;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Grid, ::testing::Values(
    GridCase{"rows of three from the top-left", G::Corner::UpperLeft, G::StartAxis::Horizontal,
             G::Constraint::Flexible, 2, {{5, 5}, {115, 5}, {225, 5}, {5, 60}, {115, 60}}},
    GridCase{"two fixed columns", G::Corner::UpperLeft, G::StartAxis::Horizontal,
             G::Constraint::FixedColumnCount, 2, {{5, 5}, {115, 5}, {5, 60}, {115, 60}, {5, 115}}},
    GridCase{"from the top-right", G::Corner::UpperRight, G::StartAxis::Horizontal,
             G::Constraint::FixedColumnCount, 3, {{225, 5}, {115, 5}, {5, 5}, {225, 60}, {115, 60}}},
    GridCase{"columns first, two rows", G::Corner::UpperLeft, G::StartAxis::Vertical,
             G::Constraint::FixedRowCount, 2, {{5, 5}, {5, 60}, {115, 5}, {115, 60}, {225, 5}}}));
// clang-format on

// ---- fitters --------------------------------------------------------------------------------------

TEST_F(UiScene, ContentSizeFitterWrapsAColumnOfChildren) {
    Canvas& canvas = MakeCanvas();
    // Stretched along the canvas top with its pivot on the top edge, so the width of 1080 comes
    // from the anchors and a change in height moves only the bottom edge. The starting height of
    // 10 gives way to the fitter's.
    RectTransform& content = Node("content", Rt(canvas), {0, 1}, {1, 1}, {}, {0, 10}, {0.5f, 1});
    auto& layout = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({0, 0, 10, 20});
    layout.SetSpacing(5);
    layout.SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (float h : {100.0f, 50.0f, 20.0f}) {
        Node("row", content).GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(h);
    }
    ui.UpdateCanvases();
    EXPECT_FLOAT_EQ(content.Rect().height, 10 + 100 + 5 + 50 + 5 + 20 + 20);
    EXPECT_FLOAT_EQ(content.Rect().width, 1080);

    // Adding a row grows it at the next update.
    Node("row", content).GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(45);
    ui.UpdateCanvases();
    // The 210 from before plus one more gap of 5 and the new row of 45.
    EXPECT_FLOAT_EQ(content.Rect().height, 260);
}

TEST_F(UiScene, ForceRebuildLayoutImmediateAppliesBeforeAnyUpdate) {
    Canvas& canvas = MakeCanvas();
    RectTransform& content = Node("content", Rt(canvas), {0, 1}, {0, 1}, {}, {200, 0}, {0, 1});
    content.GetGameObject().AddComponent<VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    Node("row", content).GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(70);
    // The fitter needs the group's preferred height, so this one call has to work out the group
    // and then apply the fitter. The content starts with no height, so the 70 comes from here.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    EXPECT_FLOAT_EQ(content.Rect().height, 70);
}

struct AspectCase {
    AspectRatioFitter::AspectMode mode;
    Vector2 parentSize;
    // FitInParent takes the largest 2:1 size that stays inside: 400 x 200 in a 400 square, but 800
    // x 400 in 1000 x 400, where the height is the limit. EnvelopeParent takes the smallest that
    // covers the parent. The other two modes keep one side of the child's own 300 and leave the
    // parent out of it.
    Vector2 expected;
};
class Aspect : public UiScene, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(Aspect, FitterKeepsTheRatio) {
    const AspectCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    RectTransform& parent = Node("parent", Rt(canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, c.parentSize);
    RectTransform& child = Node("child", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300});
    auto& fitter = child.GetGameObject().AddComponent<AspectRatioFitter>();
    fitter.SetAspectRatio(2.0f);
    fitter.SetAspectMode(c.mode);
    ui.UpdateCanvases();
    ExpectVec(child.Rect().Size(), c.expected, "size");
}

using A = AspectRatioFitter::AspectMode;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Aspect, ::testing::Values(
    AspectCase{A::WidthControlsHeight, {400, 400}, {300, 150}},
    AspectCase{A::HeightControlsWidth, {400, 400}, {600, 300}},
    AspectCase{A::FitInParent, {400, 400}, {400, 200}},
    AspectCase{A::FitInParent, {1000, 400}, {800, 400}},
    AspectCase{A::EnvelopeParent, {400, 400}, {800, 400}}));
// clang-format on

}  // namespace
