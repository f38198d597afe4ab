// The carousel: its layout, the choice after a release, navigation with and without wrap, snapping
// on real time, culling and the events' order.
#include "game/Scripts/UI/Helpers/ScrollSnap.h"
#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace fendrel;
using engine::ui::RectTransform;
using engine::ui::ScrollRect;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A viewport 400 wide with a ScrollSnap on it. Build() makes the objects but leaves Setup() to the
// test, because the options have to be set before it.
struct CarouselFixture : uitest::UiScene {
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    ScrollSnap* snap = nullptr;
    engine::ui::PointerEventData pointer;

    // The content is anchored and pivoted at the viewport's left edge, which Displacement() relies
    // on. Its width of 100 is only a start that Setup() replaces. Calling Build() again overwrites
    // the pointers, so the loops destroy the old viewport first.
    void Build(int panels = 5) {
        RectTransform& root = Rt(MakeCanvas());
        viewport = &Node("viewport", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300});
        content = &Node("content", *viewport, {0, 0.5f}, {0, 0.5f}, {}, {100, 300}, {0, 0.5f});
        for (int i = 0; i < panels; ++i) {
            Node("panel" + std::to_string(i), *content);
        }
        scroll = &viewport->GetGameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        snap = &viewport->GetGameObject().AddComponent<ScrollSnap>();
    }
    RectTransform& Panel(int i) { return *snap->Panel(i); }
    // The distance of a panel's centre from the viewport's centre, which lies 200 from the left
    // edge: 0 when centred, negative to the left. After Setup() panel 1 stands at 700 + 0 - 200 =
    // 500.
    float Displacement(int i) { return Panel(i).AnchoredPosition().x + content->AnchoredPosition().x - 200; }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(dt);
        }
    }
    // A drag that moves the content by `dx` in one frame, then the release.
    void Swipe(float dx) {
        snap->OnBeginDrag(pointer);
        content->SetAnchoredPosition(content->AnchoredPosition() + engine::Vector2{dx, 0});
        // The frame has to run between the move and the release, so that the content is seen
        // moving; -50 in 1/60 s is a speed of -3000.
        Frames(1);
        snap->OnEndDrag(pointer);
    }
};

TEST_F(CarouselFixture, FivePanelsFitTheViewportWithAQuarterOfSpacing) {
    Build();
    snap->Setup();
    for (int i = 0; i < 5; ++i) {
        // A panel fills the viewport's 400 and the gap is a quarter of that, so the centres lie
        // 500 apart. The content is 5 * 400 + 4 * 100 = 2400 wide.
        EXPECT_FLOAT_EQ(Panel(i).AnchoredPosition().x, 200.0f + 500.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(Panel(i).Size().x, 400.0f);
    }
    EXPECT_FLOAT_EQ(content->Size().x, 2400.0f);
    EXPECT_FLOAT_EQ(Displacement(0), 0.0f);
    EXPECT_TRUE(scroll->Horizontal());
    EXPECT_FALSE(scroll->Vertical());
}

TEST_F(CarouselFixture, AFastLeftReleaseGoesToTheNextPanelOrSnapsToTheNearest) {
    for (SnapTarget target : {SnapTarget::Next, SnapTarget::Nearest}) {
        Build();
        snap->SnapTargetMode = target;
        snap->Setup();
        // Panel 0 is 50 from the centre and panel 1 still 450 away, so Nearest returns to 0
        // although the swipe was fast, while Next follows its direction.
        Swipe(-50);  // panel 0 now sits left of the centre
        // Each frame closes a sixth of the remaining gap, so after 90 frames far less than the
        // tolerance of 1 is left.
        Frames(90);
        const int expected = target == SnapTarget::Next ? 1 : 0;
        EXPECT_EQ(snap->CenteredPanel(), expected);
        EXPECT_EQ(snap->SelectedPanel(), expected);
        EXPECT_NEAR(Displacement(expected), 0.0f, 1.0f);
        engine::Destroy(viewport->GetGameObject());
        // Completes the destruction before the next round builds its own canvas and panels.
        engine.FlushDestroys();
    }
}

TEST_F(CarouselFixture, NextOnTheLastPanelStaysWithoutWrapAndGoesToTheFirstWithIt) {
    for (bool wrap : {false, true}) {
        Build();
        snap->UseInfiniteScrolling = wrap;
        snap->SetStartingPanel(4);
        snap->Setup();
        snap->GoToNextPanel();
        // The target is reported at once, before a frame has moved anything.
        EXPECT_EQ(snap->CenteredPanel(), wrap ? 0 : 4);
        Frames(90);
        if (wrap) {
            // Panel 0 came round to the right of panel 4 and sits in the centre.
            EXPECT_NEAR(Displacement(0), 0.0f, 1.0f);
            EXPECT_NEAR(Displacement(4), -500.0f, 1.0f);
        }
        engine::Destroy(viewport->GetGameObject());
        engine.FlushDestroys();
    }
}

TEST_F(CarouselFixture, SelectedCarriesTheOldPanelAndCenteredComesOnceItArrives) {
    Build();
    snap->SetStartingPanel(2);
    std::vector<int> selected;
    std::vector<std::pair<int, int>> centered;
    // Subscribed before Setup(), which itself raises the first centred event for the starting
    // panel.
    engine::Subscription a = snap->OnPanelSelected.Subscribe([&](int p) { selected.push_back(p); });
    engine::Subscription b =
        snap->OnPanelCentered.Subscribe([&](int c, int s) { centered.emplace_back(c, s); });
    snap->Setup();
    ASSERT_EQ(centered, (std::vector<std::pair<int, int>>{{2, 2}}));
    snap->GoToPanel(3);
    // The event carries the panel being left, 2, and not the target 3.
    EXPECT_EQ(selected, std::vector<int>{2});
    // After three frames about 289 of the 500 gap remains, too far for the centred event.
    Frames(3);
    EXPECT_EQ(centered.size(), 1u) << "not before it is near the centre";
    Frames(60);
    EXPECT_EQ(centered.back(), (std::pair<int, int>{3, 2}));
    EXPECT_EQ(snap->SelectedPanel(), 3);
    EXPECT_EQ(centered.size(), 2u);
}

TEST_F(CarouselFixture, SnappingRunsOnRealTimeAndAFrameOfNoTimeKeepsTheVelocity) {
    Build();
    snap->Setup();
    snap->GoToPanel(1);
    engine::Time::SetTimeScale(0);
    Frames(1);
    // clamp01(1/60 * 10) of the 500 gap, with the game's clock stopped.
    EXPECT_NEAR(content->AnchoredPosition().x, -500.0f / 6.0f, 0.01f);
    // The step of -83.3 divided by 1/60 s gives -5000.
    const engine::Vector2 speed = snap->Velocity();
    EXPECT_NEAR(speed.x, -5000.0f, 1.0f);
    // A speed cannot be worked out from a frame of zero length, as that would divide by zero, so
    // the last one must stand.
    Frames(1, 0.0f);
    EXPECT_EQ(snap->Velocity().x, speed.x);
}

TEST_F(CarouselFixture, CullingKeepsOnlyPanelsWithinAPanelOfTheViewport) {
    Build();
    snap->UseOcclusionCulling = true;
    snap->Setup();
    std::vector<bool> active;
    for (int i = 0; i < 5; ++i) {
        active.push_back(Panel(i).GetGameObject().ActiveSelf());
    }
    // The panels start 0, 500, 1000, 1500 and 2000 from the centre, and the limit falls between
    // 500 and 1000. Once panel 3 is centred, panel 4 is the one 500 away and panel 0 is at -1500.
    EXPECT_EQ(active, (std::vector<bool>{true, true, false, false, false}));
    snap->GoToPanel(3);
    Frames(90);
    EXPECT_FALSE(Panel(0).GetGameObject().ActiveSelf());
    EXPECT_TRUE(Panel(4).GetGameObject().ActiveSelf());
}

TEST_F(CarouselFixture, HardSnappingStopsTheInertiaOnceAPanelIsChosen) {
    Build();
    snap->UseHardSnapping = true;
    snap->Setup();
    snap->OnBeginDrag(pointer);
    EXPECT_TRUE(scroll->Inertia());
    snap->OnEndDrag(pointer);
    // Inertia stays on through the drag and is looked at only after the frame that follows the
    // release.
    Frames(1);
    EXPECT_FALSE(scroll->Inertia());
}

TEST_F(CarouselFixture, FreeScrollingLaysNothingOutAndScrollsBothWays) {
    Build();
    snap->MovementType = ScrollType::Free;
    snap->UseInfiniteScrolling = true;
    snap->UseOcclusionCulling = true;
    snap->Setup();
    // Setup() itself turns these options off in free mode, even though the test had switched two
    // of them on. Panel 1 therefore keeps the x of 0 it was built with, where the automatic layout
    // would put it at 700.
    EXPECT_FALSE(snap->UseInfiniteScrolling);
    EXPECT_FALSE(snap->UseOcclusionCulling);
    EXPECT_FALSE(snap->UseAutomaticLayout);
    EXPECT_FLOAT_EQ(Panel(1).AnchoredPosition().x, 0.0f);
    EXPECT_TRUE(scroll->Horizontal());
    EXPECT_TRUE(scroll->Vertical());
}

TEST_F(CarouselFixture, AnEmptyContentSetsNothingUp) {
    Build(0);
    snap->Setup();
    // Frames after a Setup() without panels must also pass without reaching for one, and asking
    // for a panel gives null.
    Frames(2);
    EXPECT_EQ(snap->Panel(0), nullptr);
}

}  // namespace
