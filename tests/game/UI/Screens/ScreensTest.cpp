// The revive countdown on game time, and the loading screen: the bar it reads from the asset
// manager's running operation, and the queue it runs by itself.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/ILoadingOperation.h"
#include "game/Scripts/UI/Screens/LoadingScreen.h"
#include "game/Scripts/UI/Screens/ReviveScreen.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- revive ------------------------------------------------------------------------------------

class ReviveCountdown : public ::testing::Test {
protected:
    engine::Engine engine;
    fendrel::ReviveScreen* screen = nullptr;
    engine::ui::Text* timer = nullptr;
    // What the timer showed at each change, and the frame time of each revive.
    std::vector<std::string> shown;
    std::vector<double> revivedAt;
    // The test's own sum of frame times. It grows before the frame runs, so a revive raised during
    // a frame is stamped with the end of that frame.
    double now = 0;
    // Declared last, so it is destroyed first, before the list its callback writes to.
    engine::Subscription revived;

    // The screen is left switched off, because its countdown begins on activation and would
    // otherwise start before Start is called.
    ReviveCountdown() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Revive", nullptr, false);
        screen = &go.AddComponent<fendrel::ReviveScreen>();
        engine::GameObject& label =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Timer", &go.GetTransform());
        timer = &label.AddComponent<engine::ui::Text>();
        screen->SetParts({.timerLabel = timer});
        revived = screen->OnRevive.Subscribe([this] { revivedAt.push_back(now); });
    }

    // Adds the text when it differs from the last one noted, so ten frames showing the same number
    // give one entry.
    void Note() {
        if (shown.empty() || shown.back() != timer->GetText()) {
            shown.push_back(timer->GetText());
        }
    }
    // Notes the text before any frame runs, so the first number is caught even when the revive
    // comes at once.
    void Start() {
        screen->GetGameObject().SetActive(true);
        Note();
    }
    // 0.1 s frames.
    void Seconds(double seconds) {
        // The 0.5 rounds to the nearest frame. Without it a product just under a whole number,
        // such as 48.999, would lose a frame to the cast.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            now += 0.1;
            engine.Frame(0.1f);
            Note();
        }
    }
};

TEST_F(ReviveCountdown, CountsSixToOneASecondApartAndRevivesAtFiveSeconds) {
    Start();
    // 49 frames end just before the fifth second. The numbers 6 to 2 appeared at 0, 1, 2, 3 and 4
    // s, and the 1 comes together with the revive at 5 s.
    Seconds(4.9);
    EXPECT_EQ(shown, (std::vector<std::string>{"6", "5", "4", "3", "2"}));
    EXPECT_TRUE(revivedAt.empty());
    Seconds(0.2);
    EXPECT_EQ(shown.back(), "1");
    ASSERT_EQ(revivedAt.size(), 1u);
    EXPECT_NEAR(revivedAt[0], 5.0, 0.15);
    // Runs well past the end to show that the revive is raised once and not every second.
    Seconds(3);
    EXPECT_EQ(revivedAt.size(), 1u);
}

TEST_F(ReviveCountdown, AStartOfOneOrLessRevivesAtOnceAfterShowingIt) {
    for (int start : {1, 0, -3}) {
        revivedAt.clear();
        shown.clear();
        // Switched off first, because the countdown starts on the change from off to on. The new
        // start value is set in between, so that the next activation uses it.
        screen->GetGameObject().SetActive(false);
        screen->SetReviveTime(start);
        Start();
        // Start runs no frame, so the revive has to come during the activation itself. Values of 0
        // and -3 are shown as they are and not clamped.
        EXPECT_EQ(revivedAt.size(), 1u) << start;
        EXPECT_EQ(shown, std::vector<std::string>{std::to_string(start)}) << start;
    }
}

TEST_F(ReviveCountdown, StallsWhileTheGameIsPausedAndStopsWhenHidden) {
    Start();
    // The frames go on but game time stands still, so ten seconds of them leave the 6 in place.
    engine::Time::SetTimeScale(0);
    Seconds(10);
    EXPECT_EQ(shown, std::vector<std::string>{"6"});
    engine::Time::SetTimeScale(1);
    Seconds(2.05);
    EXPECT_EQ(shown.back(), "4");

    // At 4 the revive was about three seconds away. Ten seconds without one show that hiding ends
    // the countdown and does not merely cover it.
    screen->GetGameObject().SetActive(false);
    Seconds(10);
    EXPECT_TRUE(revivedAt.empty());
    // Shown again, it starts over.
    Start();
    EXPECT_EQ(shown.back(), "6");
}

// ---- loading screen ----------------------------------------------------------------------------

// An operation that reports what the test tells it and ends when the test says.
class ReportingOperation final : public fendrel::ILoadingOperation {
public:
    explicit ReportingOperation(std::string description) : _description(std::move(description)) {}

    fendrel::LoadingState State() const override { return _state; }
    float Progress() const override { return _progress; }
    const std::string& Description() const override { return _description; }
    // Stores the callback, turns to Loading and then waits until Finish is called. The start
    // happens within the caller's call, so Started can be checked without a frame.
    engine::Task<> Load(std::function<void(float)> onProgress) override {
        _onProgress = std::move(onProgress);
        _state = fendrel::LoadingState::Loading;
        engine::Task<> done = _done.GetTask();
        co_await done;
        _state = fendrel::LoadingState::Completed;
    }

    // Changes the value that is polled through Progress, while Report pushes one through the
    // callback. The reading screen uses the first way and the self-run queue the second.
    void SetProgress(float progress) { _progress = progress; }
    void Report(float progress) {
        // There is no callback until Load has run, and a report before that has no effect.
        if (_onProgress) {
            _onProgress(progress);
        }
    }
    void Finish() { _done.TrySetResult(); }
    bool Started() const { return _state != fendrel::LoadingState::Initializing; }

private:
    std::string _description;
    fendrel::LoadingState _state = fendrel::LoadingState::Initializing;
    float _progress = 0;
    std::function<void(float)> _onProgress;
    engine::TaskCompletionSource<> _done;
};

// The asset manager as the reading screen sees it: the operation running now.
class CurrentOperation final : public fendrel::IAssetManager {
public:
    // A plain pointer that the tests swap to change the running operation. The screen asks again
    // as it updates, so a new one shows after the next frame.
    fendrel::ILoadingOperation* current = nullptr;

    fendrel::ILoadingOperation* CurrentLoadingOperation() const override { return current; }
    void QueueLoadingOperation(std::shared_ptr<fendrel::ILoadingOperation>) override {}
    engine::Task<> LoadQueued(std::function<void()>) override { co_return; }
    engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference&,
                                                      engine::CancellationToken) override {
        co_return nullptr;
    }
    void UnloadAssetByReference(const engine::AssetReference&) override {}
};

class LoadingScreenTest : public ::testing::Test {
protected:
    // At a growth of five per second, one such frame moves the self-run bar by 0.1.
    static constexpr float kDt = 0.02f;

    engine::Engine engine;
    fendrel::LoadingScreen* screen = nullptr;
    engine::ui::Canvas* canvas = nullptr;

    LoadingScreenTest() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Loading", nullptr, false);
        canvas = &go.AddComponent<engine::ui::Canvas>();
        screen = &go.AddComponent<fendrel::LoadingScreen>();
        engine::GameObject& bar =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Bar", &go.GetTransform());
        engine::GameObject& fill =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Fill", &bar.GetTransform());
        auto& fillRect = static_cast<engine::ui::RectTransform&>(fill.GetTransform());
        auto& slider = bar.AddComponent<engine::ui::Slider>();
        slider.SetFillRect(&fillRect);
        engine::GameObject& label =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Label", &go.GetTransform());
        screen->SetCanvas(canvas);
        screen->SetProgressFill(&slider);
        screen->SetLoadingLabel(&label.AddComponent<engine::ui::Text>());
        // Activated last, with the canvas, the slider and the label already connected.
        go.SetActive(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kDt);
        }
    }
};

TEST_F(LoadingScreenTest, ReadingFollowsTheRunningOperationAndEachNewOneStartsEmpty) {
    CurrentOperation manager;
    ReportingOperation first("First"), second("Second");
    manager.current = &first;
    screen->BeginUpdate(manager, true);
    Frames(2);
    // A progress that stays 0 is an empty bar.
    EXPECT_FLOAT_EQ(screen->BarValue(), 0.0f);
    EXPECT_EQ(screen->LabelText(), "First");
    // The bar reaches 0.8 in a single frame, so reading copies the progress directly and has no
    // growth limit like the self-run bar.
    first.SetProgress(0.8f);
    Frames(1);
    EXPECT_FLOAT_EQ(screen->BarValue(), 0.8f);
    manager.current = &second;
    Frames(1);
    EXPECT_FLOAT_EQ(screen->BarValue(), 0.0f);
    EXPECT_EQ(screen->LabelText(), "Second");
}

TEST_F(LoadingScreenTest, ReadingWithTheCanvasOffFillsTheBarAndStops) {
    CurrentOperation manager;
    ReportingOperation first("First");
    manager.current = &first;
    screen->BeginUpdate(manager, false);
    first.SetProgress(0.3f);
    Frames(1);
    // Turning the canvas off is the sign to stop: the next frame fills the bar from 0.3 to 1.
    // Turning it on again later does not resume the reading.
    canvas->SetEnabled(false);
    Frames(1);
    EXPECT_FLOAT_EQ(screen->BarValue(), 1.0f);
    // Stopped: the operation's progress no longer reaches the bar.
    first.SetProgress(0.1f);
    canvas->SetEnabled(true);
    Frames(3);
    EXPECT_FLOAT_EQ(screen->BarValue(), 1.0f);
}

TEST_F(LoadingScreenTest, ASelfRunBarGrowsAtFivePerSecondTowardTheReportedProgress) {
    auto op = std::make_shared<ReportingOperation>("Step");
    engine::Task<> run = screen->Load({op});
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(screen->LabelText(), "Step");
    op->Report(0.5f);
    Frames(5);  // 0.1 s: half of the way
    EXPECT_NEAR(screen->BarValue(), 0.5f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(screen->BarValue(), 0.5f, 1e-4f);
    // From 0.5 the bar needs five more frames. After four it is near 0.9, so the run is not
    // complete although the operation has finished.
    op->Report(1.0f);
    op->Finish();
    Frames(4);
    EXPECT_LT(screen->BarValue(), 1.0f);
    EXPECT_FALSE(run.IsCompleted());
    Frames(2);  // full; then 0.15 s more before the canvas goes
    EXPECT_FLOAT_EQ(screen->BarValue(), 1.0f);
    // The bar was full at the fifth frame, so this makes 0.14 s since then, just under the 0.15 s
    // wait. Three more frames make it 0.20 s.
    Frames(6);
    EXPECT_TRUE(canvas->Enabled());
    Frames(3);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FALSE(canvas->Enabled());
}

TEST_F(LoadingScreenTest, ASelfRunProgressAboveTheWholeStillEndsTheLoad) {
    auto op = std::make_shared<ReportingOperation>("Overshoot");
    engine::Task<> run = screen->Load({op});
    // The bar cannot pass 1, so a wait for it to reach 1.5 would never end. The progress has to be
    // limited to the whole.
    op->Report(1.5f);
    op->Finish();
    Frames(30);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FLOAT_EQ(screen->BarValue(), 1.0f);
    EXPECT_FALSE(canvas->Enabled());
}

TEST_F(LoadingScreenTest, ASelfRunWalksTheQueueInOrderEachStepFromAnEmptyBar) {
    auto first = std::make_shared<ReportingOperation>("First");
    auto second = std::make_shared<ReportingOperation>("Second");
    std::deque<std::shared_ptr<fendrel::ILoadingOperation>> queue{first, second};
    engine::Task<> run = screen->Load(queue);
    EXPECT_TRUE(first->Started());
    EXPECT_FALSE(second->Started());
    first->Report(1.0f);
    first->Finish();
    // 0.4 s leaves time for the first bar to fill, which takes 0.2 s, before the second operation
    // is due to start.
    Frames(20);
    ASSERT_TRUE(second->Started());
    EXPECT_EQ(screen->LabelText(), "Second");
    EXPECT_FLOAT_EQ(screen->BarValue(), 0.0f);
    // A step that reports nothing leaves the bar empty and does not wait on it.
    second->Finish();
    Frames(10);
    EXPECT_TRUE(run.IsCompleted());
}

TEST_F(LoadingScreenTest, ASelfRunWhoseCanvasIsTurnedOffMidwayStillEnds) {
    auto op = std::make_shared<ReportingOperation>("Hidden");
    engine::Task<> run = screen->Load({op});
    op->Report(1.0f);
    // After two frames the bar is still far from the reported 1, so the canvas goes off while the
    // run is waiting for it.
    Frames(2);
    canvas->SetEnabled(false);
    op->Finish();
    Frames(20);
    EXPECT_TRUE(run.IsCompleted());
}

TEST_F(LoadingScreenTest, ASelfRunNegativeProgressCountsAsNone) {
    auto op = std::make_shared<ReportingOperation>("Backwards");
    engine::Task<> run = screen->Load({op});
    // Treated as 0, which the empty bar already shows, so there is nothing to wait for and the run
    // ends within the ten frames.
    op->Report(-2.0f);
    op->Finish();
    Frames(10);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_FLOAT_EQ(screen->BarValue(), 0.0f);
}

}  // namespace
