// Views' show and hide on real time: when the animations player calls back, and what a view does
// when it is hidden and shown again while it animates.
#include "tests/game/UI/Support/UiTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/Scripts/UI/Animations/AnimationsPlayer.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::TweenAnimation;

// Fixture that owns the engine and builds players on demand. UIScreenTest derives from it, so the
// engine base member already exists when that fixture's own members create their view.
class AnimationsPlayerTest : public ::testing::Test {
protected:
    engine::Engine engine;

    // A player over animations of the given (duration, delay) pairs.
    fendrel::AnimationsPlayer& MakePlayer(const std::vector<std::pair<float, float>>& timings) {
        // The third argument leaves the object inactive until SetActive(true) below, so every
        // animation has its settings and the player has its list before activation.
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("view", nullptr, false);
        go.AddComponent<engine::ui::CanvasGroup>();
        std::vector<TweenAnimation*> animations;
        for (auto [duration, delay] : timings) {
            auto& animation = go.AddComponent<TweenAnimation>();
            // Only duration and delay are set. The other settings keep their defaults, and
            // TheShowFadesInAndTheHideFadesOut relies on those defaults giving a fade of the
            // CanvasGroup.
            TweenAnimation::Settings settings;
            settings.duration = duration;
            settings.delay = delay;
            animation.SetSettings(settings);
            animations.push_back(&animation);
        }
        auto& player = go.AddComponent<fendrel::AnimationsPlayer>();
        player.SetAnimations(animations);
        go.SetActive(true);
        return player;
    }

    // Seconds of real time until `done`, in 10 ms frames; -1 when it never happens within 2 s.
    float SecondsUntil(const bool& done) {
        // The count starts at 1 because `done` is read after the frame has run: a callback in the
        // 50th frame gives 0.5. The flag must be the very variable the callback writes, since it
        // is passed by reference and read again after each frame.
        for (int frame = 1; frame <= 200; ++frame) {
            engine.Frame(0.01f);
            if (done) {
                return frame * 0.01f;
            }
        }
        return -1.0f;
    }
};

TEST_F(AnimationsPlayerTest, CallsBackWhenTheLongestAnimationEnds) {
    // The pair is chosen so that a different animation ends last in each direction. Forwards it is
    // the first, 0.3 + 0.2 = 0.5 s against 0.4 s. Backwards it is the second, 0.4 s against 0.3 s.
    // The tolerance of 0.011 allows one 10 ms frame and a little rounding.
    fendrel::AnimationsPlayer& player = MakePlayer({{0.3f, 0.2f}, {0.4f, 0.0f}});
    bool played = false;
    player.Play([&] { played = true; });
    EXPECT_NEAR(SecondsUntil(played), 0.5f, 0.011f);  // duration + delay
    bool reversed = false;
    player.PlayReverse([&] { reversed = true; });
    EXPECT_NEAR(SecondsUntil(reversed), 0.4f, 0.011f);  // backwards skips the delay
}

TEST_F(AnimationsPlayerTest, AnEmptyListStillCallsBack) {
    fendrel::AnimationsPlayer& player = MakePlayer({});
    bool played = false;
    player.Play([&] { played = true; });
    // 0.01 is the smallest value SecondsUntil can return, so the callback has come by the end of
    // the first frame. A call made inside Play itself would pass too.
    EXPECT_NEAR(SecondsUntil(played), 0.01f, 0.001f);
}

TEST_F(AnimationsPlayerTest, RunsWhileTheGameIsPaused) {
    fendrel::AnimationsPlayer& player = MakePlayer({{0.25f, 0.0f}});
    // The frames still pass 0.01 s of real time while game time stands still, so a player that
    // counted scaled time would never finish and SecondsUntil would return -1.
    engine::Time::SetTimeScale(0);
    bool reversed = false;
    player.PlayReverse([&] { reversed = true; });
    EXPECT_NEAR(SecondsUntil(reversed), 0.25f, 0.011f);
    // EXPECT_NEAR does not end the test when it fails, so the scale is put back either way.
    engine::Time::SetTimeScale(1);
}

TEST_F(AnimationsPlayerTest, ANewPlayDropsThePendingCallback) {
    fendrel::AnimationsPlayer& player = MakePlayer({{0.25f, 0.0f}});
    int calls = 0;
    player.PlayReverse([&] { ++calls; });
    // 0.1 s into a reverse of 0.25 s, the callback is still pending when Play takes over.
    engine.Frame(0.1f);
    player.Play(nullptr);
    // One second of frames, far more than the 0.15 s the reverse had left, so a callback that was
    // merely postponed would be counted as well. Zero calls means it is dropped, neither run at
    // the interruption nor later.
    for (int i = 0; i < 50; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimationsPlayerTest, TheShowFadesInAndTheHideFadesOut) {
    fendrel::AnimationsPlayer& player = MakePlayer({{0.25f, 0.0f}});
    auto* group = player.GetComponent<engine::ui::CanvasGroup>();
    player.Play(nullptr);
    // One frame shows where the fade starts. A straight fade would be at 0.01 / 0.25 = 0.04, and
    // the limit of 0.2 leaves room for an eased curve.
    engine.Frame(0.01f);
    EXPECT_LT(group->Alpha(), 0.2f);
    // 30 more frames are 0.3 s, past the 0.25 s duration, so the exact end value can be checked
    // rather than one near it.
    for (int i = 0; i < 30; ++i) {
        engine.Frame(0.01f);
    }
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    player.PlayReverse(nullptr);
    for (int i = 0; i < 30; ++i) {
        engine.Frame(0.01f);
    }
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

// Adds nothing to the base, so the tests below see the behaviour of UIScreen itself.
class TestView final : public fendrel::UIScreen {};

class UIScreenTest : public AnimationsPlayerTest {
protected:
    // Member order matters here. The handlers use `events`, so it is declared before the
    // subscriptions. Members are destroyed in reverse, so both subscriptions go before the list
    // they write to and before the view.
    TestView& view = uitest::MakeSceneView<TestView>("view", nullptr);
    std::vector<std::string> events;
    engine::Subscription showing = view.OnShowing.Subscribe([this] { events.push_back("showing"); });
    engine::Subscription hiding = view.OnHiding.Subscribe([this] { events.push_back("hiding"); });

    // Frames of 50 ms. Six of them, 0.3 s, are enough for this view's show or hide to run to its
    // end.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(0.05f);
        }
    }
};

TEST_F(UIScreenTest, AnInstantHideEndsAtOnce) {
    view.Show();
    Frames(6);
    bool hidden = false;
    view.Hide([&] { hidden = true; }, true);
    // No frame runs between Hide and these checks, so the callback, the deactivation and the
    // closed state must all be done before Hide returns.
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_FALSE(view.IsOpened());
    EXPECT_EQ(events, (std::vector<std::string>{"showing", "hiding"}));
}

TEST_F(UIScreenTest, AHideAnimatesBehindTheViewsBlocker) {
    view.Show();
    Frames(6);
    bool hidden = false;
    view.Hide([&] { hidden = true; }, false);
    // The view counts as closed as soon as the hide begins, while its object stays active until
    // the animation ends. Code that asks IsOpened therefore gets a different answer from code that
    // asks ActiveSelf during these frames.
    EXPECT_FALSE(view.IsOpened());
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
    // Relies on the blocker being the view's first child. With another child placed before it, the
    // checks would look at the wrong object.
    engine::GameObject& blocker = view.GetTransform().GetChild(0).GetGameObject();
    EXPECT_TRUE(blocker.ActiveSelf());
    Frames(6);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(blocker.ActiveSelf());
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
}

TEST_F(UIScreenTest, AShowDuringTheHideKeepsTheViewOpen) {
    view.Show();
    Frames(6);
    bool hidden = false;
    view.Hide([&] { hidden = true; }, false);
    // One frame, 0.05 s, leaves the hide unfinished, as the active object in the previous test
    // shows for a hide just begun.
    Frames(1);
    view.Show();
    // Half a second is longer than a whole hide, so an end left over from the interrupted one
    // would have closed the view by now. The hide's callback is dropped, though its "hiding" event
    // was already sent.
    Frames(10);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(view.IsOpened());
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"showing", "hiding", "showing"}));
}

TEST_F(UIScreenTest, SortOrderGoesToTheCanvasUnlessTheViewSaysNo) {
    view.Show();
    view.SetSortOrder(16);
    EXPECT_EQ(view.Canvas()->SortingOrder(), 16);
    view.SetIgnoreSortOrderSet(true);
    // The flag blocks later writes but does not undo earlier ones: 18 is ignored and the canvas
    // keeps 16.
    view.SetSortOrder(18);
    EXPECT_EQ(view.Canvas()->SortingOrder(), 16);

    // The return type is spelled out because a lambda without it would deduce TestView by value
    // and try to copy the component.
    TestView& bare = []() -> TestView& {
        engine::GameObject& go = engine::GameObject::Create("bare", nullptr, false);
        auto& v = go.AddComponent<TestView>();
        go.SetActive(true);
        return v;
    }();
    bare.SetSortOrder(20);  // no canvas: nothing to set, nothing breaks
    EXPECT_EQ(bare.Canvas(), nullptr);
}

}  // namespace
