// The safe-area anchors and the On/Off switch.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/device/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/Helpers/OnTouchVisibilityToggler.h"
#include "game/Scripts/UI/Helpers/SafeArea.h"
#include "game/Scripts/UI/Helpers/ScrollbarHandleFixedSize.h"
#include "game/Scripts/UI/Helpers/ToggleSwitch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the table: where the safe area ends at the top, and the vertical anchors that must
// follow.
struct SafeAreaCase {
    float top;  // where the safe area ends, as a fraction of the height
    bool considerBottom;
    float expectedMinY;
    float expectedMaxY;
};
class SafeAreaAnchors : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(SafeAreaAnchors, LiftTheBottomByWhatTheTopLosesBelowTheLine) {
    const auto [top, considerBottom, minY, maxY] = GetParam();
    // A 1080 x 2400 screen whose safe area also leaves 30 px on each side and 60 px at the bottom.
    const engine::ScreenRect safe{30, 60, 1020, top * 2400 - 60};
    // The rectangle is x, y, width and height, so its right edge is 30 + 1020 = 1050 and its top
    // edge is top * 2400.
    const fendrel::SafeAreaAnchors anchors = fendrel::SafeAreaAnchorsFor(safe, 1080, 2400, considerBottom);
    EXPECT_NEAR(anchors.min.x, 30.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(anchors.max.x, 1050.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(anchors.max.y, maxY, 1e-6f);
    EXPECT_NEAR(anchors.min.y, minY, 1e-6f);  // the safe area's own bottom is never used
}

// The line is at 0.965 of the height. A top at 0.95 falls short of it by 0.015, and the bottom
// anchor rises by that much if the bottom is considered. At the line or above it nothing is
// missing, so the bottom stays at 0.
INSTANTIATE_TEST_SUITE_P(Table, SafeAreaAnchors,
                         ::testing::Values(SafeAreaCase{0.95f, true, 0.015f, 0.95f},
                                           SafeAreaCase{0.95f, false, 0.0f, 0.95f},
                                           SafeAreaCase{0.98f, true, 0.0f, 0.98f},      // above 96.5%
                                           SafeAreaCase{0.965f, true, 0.0f, 0.965f}));  // on the line

// The safe area's top edge is (60 + 2220) / 2400 = 0.95, and its 60 px at the bottom are left out.
TEST(SafeAreaTopOnly, KeepsTheBottomAtTheScreensEdge) {
    const fendrel::SafeAreaAnchors anchors =
        fendrel::SafeAreaTopOnlyAnchorsFor({0, 60, 1080, 2220}, 1080, 2400);
    EXPECT_FLOAT_EQ(anchors.min.y, 0.0f);
    EXPECT_FLOAT_EQ(anchors.max.y, 0.95f);
}

TEST(SafeAreaComponent, FitsItsRectangleWhenCreated) {
    engine::Engine engine;
    // The screen is set before the object becomes active, since the component fits its rectangle
    // then and no frame is run afterwards.
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 0, 1080, 2280});
    engine::GameObject& go =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("panel", nullptr, false);
    go.AddComponent<fendrel::SafeArea>();
    go.SetActive(true);
    auto& rect = static_cast<engine::ui::RectTransform&>(go.GetTransform());
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 0.95f);
    // 0.965 - 0.95: the component considers the bottom without being told to.
    EXPECT_NEAR(rect.AnchorMin().y, 0.015f, 1e-6f);
    // Screen is static state that outlives this test's engine, so the values must not carry over
    // into the next test.
    engine::Screen::ResetSafeArea();
    engine::Screen::SetSize(1080, 1920);
}

class ToggleSwitchTest : public ::testing::Test {
protected:
    // Declared first, so the engine exists before the constructor makes objects and is destroyed
    // after the subscription, which stands last.
    engine::Engine engine;
    engine::ui::Slider* slider = nullptr;
    engine::ui::Text* label = nullptr;
    fendrel::ToggleSwitch* toggle = nullptr;
    std::vector<bool> raised;
    engine::Subscription changed;

    ToggleSwitchTest() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("switch", nullptr, false);
        engine::GameObject& bar =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("bar", &go.GetTransform());
        engine::GameObject& text =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("label", &go.GetTransform());
        slider = &bar.AddComponent<engine::ui::Slider>();
        label = &text.AddComponent<engine::ui::Text>();
        toggle = &go.AddComponent<fendrel::ToggleSwitch>();
        toggle->SetSlider(slider, 0.0f);
        toggle->SetLabel(label);
        // Activated only once the slider and the label are set, so the switch starts with both
        // parts.
        go.SetActive(true);
        // Subscribed after the activation, so `raised` holds only what the tests themselves cause.
        changed = toggle->OnValueChanged.Subscribe([this](bool value) { raised.push_back(value); });
    }
    // Runs frames of 0.01 s. The added 0.5 rounds to the nearest count, because a product that
    // lands just under a whole number would otherwise lose a frame.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) {
            engine.Frame(0.01f);
        }
    }
};

TEST_F(ToggleSwitchTest, AClickDuringTheSlideTurnsBackFromWhereItStands) {
    toggle->Toggle();
    // Long enough to have left 0 and too short to reach 1, so the second click comes in the middle
    // of the slide.
    Seconds(0.15f);
    const float midway = slider->Value();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    toggle->Toggle();
    // The label follows the new state at once, before the slider has moved back.
    EXPECT_EQ(label->GetText(), "Off");
    Seconds(0.01f);
    EXPECT_LE(slider->Value(), midway);  // the new slide starts where the old one was cut
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // Both clicks raise their value, although the first slide never reached its end.
    EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle->CurrentValue());
}

TEST_F(ToggleSwitchTest, SettingTheStateWithoutAnimationRaisesNothing) {
    toggle->SetStateNoAnimation(true);
    toggle->SetStateNoAnimation(true);
    // No frame has run, so the slider was put at its end directly. Setting the same state twice
    // changes nothing more.
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    EXPECT_EQ(label->GetText(), "On");
    EXPECT_TRUE(raised.empty());
}

TEST_F(ToggleSwitchTest, TheSliderOnlyDrawsTheSwitch) {
    // The switch takes input away from the slider, which leaves it in its disabled state; white as
    // the disabled tint keeps the graphics' own colours.
    EXPECT_FALSE(slider->Interactable());
    EXPECT_EQ(slider->Colors().disabledColor, engine::Color::White());
}

TEST(OnTouchVisibilityToggler, ShowsItsTargetWhileTouched) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>("hint");
    // The target starts inactive, so the press has something to show. The handlers are called
    // directly, without an event system.
    engine::GameObject& target = engine::GameObject::Create("bubble", &go.GetTransform(), false);
    auto& toggler = go.AddComponent<fendrel::OnTouchVisibilityToggler>();
    toggler.SetTarget(&target.GetTransform());
    engine::ui::PointerEventData data;
    toggler.OnPointerDown(data);
    EXPECT_TRUE(target.ActiveSelf());
    toggler.OnPointerUp(data);
    EXPECT_FALSE(target.ActiveSelf());
}

TEST(ScrollbarHandleFixedSize, PutsTheHandleBackBeforeEveryDraw) {
    engine::Engine engine;
    engine::GameObject& view =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("scroll", nullptr, false);
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    engine::GameObject& barObject =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("bar", &view.GetTransform());
    auto& bar = barObject.AddComponent<engine::ui::Scrollbar>();
    scroll.SetVerticalScrollbar(&bar);
    auto& fixed = view.AddComponent<fendrel::ScrollbarHandleFixedSize>();
    fixed.SetScrollRect(&scroll);
    // The bar is vertical, so the second number is the one that counts: 0.2 of the track.
    fixed.SetHandleSize({1.0f, 0.2f});
    view.SetActive(true);
    EXPECT_FLOAT_EQ(bar.Size(), 0.2f);
    bar.SetSize(0.7f);  // as a layout of the content would
    // One frame is enough for the component to overwrite the 0.7, so a size set from elsewhere
    // does not last.
    engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(bar.Size(), 0.2f);
}

}  // namespace
