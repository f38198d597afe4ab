// Controls driven through the event system and the virtual clock: scroll views, sliders, toggles
// and the button's colour states.
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

using Image = engine::ui::Image;

// One frame of a 60 Hz clock, so frame counts in the tests turn into time by dividing by 60: 60
// frames are a second, and 10 frames about 0.17 s.
constexpr float kDt = 1.0f / 60.0f;

// Base for the widget tests. The base scene is built before its members are initialised, so the
// event system is looked up only after UiScene has been constructed.
struct WidgetScene : UiScene {
    EventSystem& events = EventSystem::Current();

    // Sets the pointer state and then runs one frame. A press is the first call with down true, a
    // drag is further calls with down still true at new positions, and a release is a call with
    // down false. Each call therefore costs one frame of fades, inertia and springs.
    void Pointer(bool down, Vector2 p) {
        events.SetPointer(down, p);
        engine.Frame(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kDt);
        }
    }
};

// A vertical list: a 400 x 400 viewport at the bottom-left of the screen holding a 400 x 1000
// content anchored to its top.
struct ScrollScene : WidgetScene {
    // Both pointers stay null until Build has run, so every test on this scene calls it first.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    void Build(ScrollRect::MovementType movement) {
        Canvas& canvas = MakeCanvas();
        RectTransform& viewport = Node("viewport", Rt(canvas), {0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0});
        viewport.GetGameObject().AddComponent<Image>();  // catches the drag
        viewport.GetGameObject().AddComponent<RectMask2D>();
        // The anchors span the viewport's top edge and the pivot is the content's top centre. The
        // width comes from the anchors (400 + 0) and the height is 1000. An anchored y of 0 shows
        // the top, and y grows as the content moves up, reaching 1000 - 400 = 600 at the bottom.
        content = &Node("content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
        scroll = &viewport.GetGameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(movement);
        Frames(2);
    }
    float Y() const { return content->AnchoredPosition().y; }
    // Drags from y0 to y1 in `steps` frames and releases.
    void DragY(float y0, float y1, int steps, bool release = true) {
        // The press takes a frame of its own before the first move. DragY(100, 220, 4) presses at
        // 100, then moves to 130, 160, 190 and 220, and x stays at 200, the middle of the
        // viewport.
        Pointer(true, {200, y0});
        for (int i = 1; i <= steps; ++i) {
            Pointer(true, {200, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps)});
        }
        // Passing false leaves the pointer held at y1, so a test can read the position before any
        // coasting or spring-back starts.
        if (release) {
            Pointer(false, {200, y1});
        }
    }
};

TEST_F(ScrollScene, ClampedContentStopsAtItsEdges) {
    Build(ScrollRect::MovementType::Clamped);
    // With inertia off the content stays where the drag left it, so the exact positions below hold
    // after the release frame.
    scroll->SetInertia(false);
    // Steps of 30: the first move, to 130, passes the threshold and becomes the origin of the
    // drag, so the content moves 400 - 130 = 270 and not 300.
    DragY(100, 400, 10);
    EXPECT_FLOAT_EQ(Y(), 270) << "follows the finger from where the drag began (past the 10 px threshold)";
    // The first step of 60 is used up by the threshold, so this asks for 270 + (700 - 160) = 810,
    // which is cut to 600. The pointer leaves the 400-high viewport on the way and the drag goes
    // on.
    DragY(100, 700, 10);
    EXPECT_FLOAT_EQ(Y(), 600) << "1000 of content in a 400 view scrolls 600 at most";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f) << "bottom";
    // Steps of 69 start the drag at 321, so the content is asked to move down by 621 from 600.
    // That is 21 past the top edge and is cut to 0.
    DragY(390, -300, 10);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f) << "top";
}

TEST_F(ScrollScene, ElasticContentStretchesPastTheEdgeAndSpringsBack) {
    Build(ScrollRect::MovementType::Elastic);
    DragY(300, 100, 10, false);  // pull the top down by 200
    const float pulled = Y();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f) << "resists: less than the finger moved";
    Pointer(false, {200, 100});
    Frames(3);
    EXPECT_GT(Y(), pulled) << "springing back";
    Frames(60);
    EXPECT_NEAR(Y(), 0.0f, 0.5f) << "back at the edge within a second";
    // Compared exactly: the spring has to come to a full stop, not creep towards the edge with a
    // tiny speed left over.
    EXPECT_EQ(scroll->Velocity(), Vector2{});
}

TEST_F(ScrollScene, ReleasedWithSpeedItCoastsAndSlowsDown) {
    Build(ScrollRect::MovementType::Clamped);
    // The finger moves at 30 * 60 = 1800 units a second, well above the 500 asked for below. The
    // drag counts from 130, so the content is released near 90 and has about 510 of travel left to
    // coast through.
    DragY(100, 220, 4);  // 30 units a frame upward
    const float released = Y();
    const float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 500.0f);
    Frames(1);
    EXPECT_GT(Y(), released);
    Frames(30);
    EXPECT_LT(scroll->Velocity().y, speed * 0.6f) << "decelerating";
    // Ten seconds is ample for the speed to reach exactly zero, whether the content slows to a
    // stop or meets the bottom edge at 600.
    Frames(600);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    EXPECT_LE(Y(), 600.0f);

    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    // Positive y moves the content up, away from the top edge it was just put at, so the clamp
    // does not swallow the motion.
    scroll->SetVelocity({0, 1200});
    Frames(2);
    EXPECT_GT(Y(), 0.0f) << "a velocity set from code moves it too";
}

TEST_F(ScrollScene, ScrollbarFollowsTheContentAndDrivesIt) {
    Build(ScrollRect::MovementType::Clamped);
    // The track is anchored to the viewport's right edge, 20 wide and as tall as the viewport.
    RectTransform& track = Node("track", Rt(*scroll), {1, 0}, {1, 1}, {0, 0}, {20, 0}, {1, 0.5f});
    RectTransform& handle = Stretch("handle", track);
    Scrollbar& bar = track.GetGameObject().AddComponent<Scrollbar>();
    // Bottom to top makes the bar's 1 the top of the list, the same sense as the vertical
    // normalized position, so the two values can be compared directly.
    bar.SetDirection(Scrollbar::Direction::BottomToTop);
    bar.SetHandleRect(&handle);
    scroll->SetVerticalScrollbar(&bar);
    Frames(2);
    // The bar's size is the visible share of the content: 400 / 1000.
    EXPECT_NEAR(bar.Size(), 0.4f, 1e-4f);
    EXPECT_NEAR(bar.Value(), 1.0f, 1e-4f);
    // Driving the bar moves the content at once; no frame runs before the position is read.
    bar.SetValue(0.0f);
    EXPECT_FLOAT_EQ(Y(), 600);
    int changes = 0;
    Subscription sub = scroll->OnValueChanged().Subscribe([&](Vector2) { ++changes; });
    scroll->SetVerticalNormalizedPosition(0.5f);
    Frames(1);
    EXPECT_NEAR(bar.Value(), 0.5f, 1e-4f);
    // Scroll view and bar update each other, so a count of exactly one shows that the change does
    // not come back from the bar as a second notification.
    EXPECT_EQ(changes, 1);
}

// ---- slider -------------------------------------------------------------------------------------------

struct SliderScene : WidgetScene {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    // Every value the slider reports, in order. Tests compare the whole list, so a surplus
    // notification fails as surely as a missing one.
    std::vector<float> values;
    Subscription sub;

    void Build() {
        Canvas& canvas = MakeCanvas();
        // The track covers x from 100 to 300, which gives the pointer tests their values: value =
        // (x - 100) / 200.
        RectTransform& root = Node("slider", Rt(canvas), {0, 0}, {0, 0}, {100, 100}, {200, 40}, {0, 0});
        root.GetGameObject().AddComponent<Image>();
        RectTransform& fillArea = Stretch("fill area", root);
        fill = &Stretch("fill", fillArea);
        fill->GetGameObject().AddComponent<Image>();
        RectTransform& handleArea = Stretch("handle area", root);
        handle = &Node("handle", handleArea, {0, 0}, {0, 1}, {}, {20, 0});
        handle->GetGameObject().AddComponent<Image>();
        slider = &root.GetGameObject().AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        sub = slider->OnValueChanged().Subscribe([this](float v) { values.push_back(v); });
    }
};

TEST_F(SliderScene, ValueNotifiesOnlyWhenItChanges) {
    Build();
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(2.0f);  // clamped to 1
    slider->SetValue(1.0f);
    // Four sets give two reports: the repeated 0.5 is no change, 2.0 is clamped and reported as 1,
    // and the final 1.0 equals what is already stored.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f) << "the fill follows silent sets too";
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.25f);

    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    // 3.4 is rounded to 3, and the normalized value is taken from the rounded one: 3 / 10.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.3f);
}

TEST_F(SliderScene, PressingAndDraggingSetTheValueWhileInteractable) {
    Build();
    Pointer(true, {150, 120});  // a quarter along the 200-wide track
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    // (250 - 100) / 200 = 0.75, reached on the first move after the press.
    Pointer(true, {250, 120});  // drags start at once, no threshold
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    // Past the right end at 300: (400 - 100) / 200 = 1.5 is clamped to 1.
    Pointer(true, {400, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Pointer(false, {400, 120});

    slider->SetInteractable(false);
    // This press would give 0.05 on an interactable slider, so an unchanged 1 shows that it was
    // ignored.
    Pointer(true, {110, 120});
    Pointer(false, {110, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(SliderScene, AFilledFillImageShowsTheValueAsItsFillAmount) {
    Build();
    // The cast relies on Build having put an Image on the fill as its graphic.
    Image* image = static_cast<Image*>(fill->GetGraphic());
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);
}

// ---- toggles ----------------------------------------------------------------------------------------------

TEST_F(WidgetScene, TogglesInAGroupKeepExactlyOneOn) {
    Canvas& canvas = MakeCanvas();
    auto& group = Rt(canvas).GetGameObject().AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    std::vector<std::string> changes;
    std::vector<Subscription> subs;
    for (int i = 0; i < 3; ++i) {
        RectTransform& rt =
            Node("t" + std::to_string(i), Rt(canvas), {0, 0}, {0, 0}, {100.0f + 200.0f * i, 100}, {100, 100});
        rt.GetGameObject().AddComponent<Image>();
        toggles[i] = &rt.GetGameObject().AddComponent<Toggle>();
        // The starting state is set before the toggle joins the group and before the handler is
        // subscribed, so the setup leaves no entries in the change list.
        toggles[i]->SetIsOnWithoutNotify(i == 0);
        toggles[i]->SetGroup(&group);
        subs.push_back(toggles[i]->OnValueChanged().Subscribe(
            [&changes, i](bool on) { changes.push_back("t" + std::to_string(i) + (on ? "+" : "-")); }));
    }
    // The toggles stand at x = 100, 300 and 500, so this tap hits t1.
    events.Tap({300, 100});
    engine.Frame(kDt);
    // The order is part of the check: the toggle that was on reports going off before the tapped
    // one reports going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"t0-", "t1+"}));
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());

    events.Tap({300, 100});  // the last one on stays on
    engine.Frame(kDt);
    EXPECT_TRUE(toggles[1]->IsOn());
    group.SetAllowSwitchOff(true);
    events.Tap({300, 100});
    engine.Frame(kDt);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetScene, ButtonTintsItsGraphicForEachStateOverItsFade) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Node("button", Rt(canvas), {0, 0}, {0, 0}, {100, 100}, {100, 100});
    Image& image = rt.GetGameObject().AddComponent<Image>();
    Button& button = rt.GetGameObject().AddComponent<Button>();
    const ColorBlock& colors = button.Colors();
    EXPECT_EQ(image.TintColor(), colors.normalColor);
    events.SetPointer(true, {100, 100});
    engine.Frame(kDt);
    // One frame is 1/60 s, about a sixth of the 0.1 s fade, so the tint has not reached the
    // pressed colour yet.
    const Color halfway = image.TintColor();
    EXPECT_NE(halfway, colors.pressedColor) << "fading";
    Frames(10);  // past the 0.1 s fade
    EXPECT_EQ(image.TintColor(), colors.pressedColor);
    // The pointer is still down here, so this also checks that the disabled colour wins over the
    // pressed one.
    button.SetInteractable(false);
    Frames(10);
    EXPECT_EQ(image.TintColor(), colors.disabledColor);
    EXPECT_EQ(image.GetColor(), Color::White()) << "the authored colour is left alone";
}

}  // namespace
