/*
 * Checks the two curtain faders, one fading an image's alpha and one scaling a cutout with a
 * delayed text fade, by stepping an engine in fixed frames and reading fader state between steps.
 * Completion callbacks write to a shared journal, whose order shows which fade finished first.
 * Starting a new show while a hide runs completes the hide on the spot, callback and deactivation
 * included, and several tests pin the state this leaves behind. The alpha fader ignores the time
 * scale, while the cutout fader stops with it.
 */
#include "game/Scripts/Services/ScreenFading/AlphaScreenFader.h"
#include "game/Scripts/Services/ScreenFading/CutoutScreenFader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fendrel;

namespace {

constexpr float kDt = 0.05f;

class FaderFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<std::string> journal;

    // Steps whole frames, so 0.4 s is 8 frames and 0.55 s is 11. The small margin absorbs rounding
    // in the summed float; without it, a sum landing just under the target would add a frame.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) {
            engine.Frame(kDt);
        }
    }
    // The text is captured by value because the callback runs long after the argument is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
};

class AlphaFaderTest : public FaderFixture {
protected:
    // Initialisers run in declaration order: the image needs `go` as its parent and AddFader needs
    // both, so these three must stay in this order. The engine in the base class exists before
    // them.
    engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>("curtain");
    engine::ui::Image& image = MakeImage();
    AlphaScreenFader& fader = AddFader();

    engine::ui::Image& MakeImage() {
        auto& i = engine::GameObject::CreateWith<engine::ui::RectTransform>("fade image", &go.GetTransform())
                      .AddComponent<engine::ui::Image>();
        // Starts at an alpha that is neither open nor closed, so the zero seen after creation must
        // have been written by the fader.
        i.SetColor(engine::Color(0, 0, 0, 0.3f));
        return i;
    }
    AlphaScreenFader& AddFader() {
        go.SetActive(false);
        auto& f = go.AddComponent<AlphaScreenFader>();
        f.SetFadeImage(&image);
        go.SetActive(true);  // created now, with its image known
        return f;
    }
};

TEST_F(AlphaFaderTest, CreatedOpenAndInactive) {
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(fader.Alpha(), 0);
    EXPECT_EQ(image.Alpha(), 0);
}

TEST_F(AlphaFaderTest, ShowFadesInOverItsDurationThenCallsBack) {
    fader.ShowCurtain(Note("shown"));
    EXPECT_TRUE(go.ActiveSelf());
    // 8 frames leave the fade unfinished and 3 more, 0.55 s in total, finish it, so its length
    // lies between the two.
    Run(0.4f);
    EXPECT_GT(fader.Alpha(), 0);
    EXPECT_LT(fader.Alpha(), 1);
    EXPECT_EQ(image.Alpha(), fader.Alpha());
    EXPECT_TRUE(journal.empty());
    Run(0.15f);
    EXPECT_EQ(fader.Alpha(), 1);
    EXPECT_EQ(image.Alpha(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
}

TEST_F(AlphaFaderTest, ShowCompletesWhileTheGameIsPaused) {
    // With the time scale at 0 the fade still ends in the usual 0.55 s, so it runs on unscaled
    // time.
    engine::Time::SetTimeScale(0);
    fader.ShowCurtain(Note("shown"));
    Run(0.55f);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
}

TEST_F(AlphaFaderTest, ShowDuringHideCompletesTheHideFirstAndEndsInactive) {
    fader.ShowCurtainImmediate();
    fader.HideCurtain(Note("hidden"));
    Run(0.2f);
    fader.ShowCurtain(Note("shown"));
    // The hide's completion ran inside the call and deactivated the curtain after it was activated.
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(fader.Alpha(), 0);
    // The new show starts again from 0 and runs to its end on an inactive object, so the alpha
    // reaches 1 while the curtain stays switched off.
    Run(0.55f);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_EQ(fader.Alpha(), 1);
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(AlphaFaderTest, ImmediateShowDuringHideEndsInactive) {
    fader.ShowCurtainImmediate();
    fader.HideCurtain(Note("hidden"));
    Run(0.1f);
    // Finishing the hide deactivates the curtain inside this call, and the closed alpha is what
    // remains: 1 on an inactive object.
    fader.ShowCurtainImmediate();
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(fader.Alpha(), 1);
}

TEST_F(AlphaFaderTest, HideOnAnInactiveCurtainRunsInvisiblyAndCallsBackAfterItsDuration) {
    ASSERT_FALSE(go.ActiveSelf());
    fader.HideCurtain(Note("hidden"));
    EXPECT_FALSE(go.ActiveSelf());
    // Even with nothing to see, the hide takes its full time: no callback after 9 frames, but one
    // by 11.
    Run(0.45f);
    EXPECT_TRUE(journal.empty());
    Run(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(fader.Alpha(), 0);
}

TEST_F(AlphaFaderTest, HideImmediateCompletesARunningShow) {
    fader.ShowCurtain(Note("shown"));
    Run(0.1f);
    // The interrupted show still reports completion, and its closed state is then overwritten by
    // the open one.
    fader.HideCurtainImmediate();
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
    EXPECT_EQ(fader.Alpha(), 0);
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(AlphaFaderTest, DestroyCompletesTheRunningFade) {
    fader.ShowCurtain(Note("shown"));
    Run(0.1f);
    engine::Destroy(go);
    // Only 0.15 s have passed by now, well short of the fade's length, so the callback comes from
    // the destruction and not from the fade running out.
    engine.Frame(kDt);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
}

class CutoutFaderTest : public FaderFixture {
protected:
    engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>("curtain");
    engine::GameObject& cutout =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("cutout", &go.GetTransform());
    engine::ui::Image& text =
        engine::GameObject::CreateWith<engine::ui::RectTransform>("loading", &go.GetTransform())
            .AddComponent<engine::ui::Image>();
    CutoutScreenFader& fader = AddFader();

    CutoutScreenFader& AddFader() {
        // Inactive while the component is added, so that both images are set before activation
        // creates the fader.
        go.SetActive(false);
        auto& f = go.AddComponent<CutoutScreenFader>();
        f.SetCutoutImage(&cutout.AddComponent<engine::ui::Image>());
        f.SetLoadingTextImage(&text);
        go.SetActive(true);  // created now, with its image known
        return f;
    }
};

TEST_F(CutoutFaderTest, CreatedOpenAtFullScaleWithoutText) {
    EXPECT_FALSE(go.ActiveSelf());
    EXPECT_EQ(fader.CutoutScale(), 20);
    EXPECT_EQ(cutout.GetTransform().LocalScale().x, 20);
    EXPECT_EQ(fader.TextAlpha(), 0);
}

TEST_F(CutoutFaderTest, ShowClosesTheHoleAndFadesTheTextInLate) {
    fader.ShowCurtain(Note("shown"));
    EXPECT_TRUE(go.ActiveSelf());
    Run(0.3f);  // the text waits 0.4 x 0.85 s = 0.34 s
    EXPECT_EQ(fader.TextAlpha(), 0);
    EXPECT_LT(fader.CutoutScale(), 20);
    // 18 frames make 0.9 s in total, past the 0.85 s that the text delay is a fraction of, so the
    // hole and the text are both done.
    Run(0.6f);
    EXPECT_EQ(fader.CutoutScale(), 0);
    EXPECT_EQ(cutout.GetTransform().LocalScale().y, 0);
    EXPECT_EQ(fader.TextAlpha(), 1);
    EXPECT_EQ(text.Alpha(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
}

TEST_F(CutoutFaderTest, ShowStandsStillWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    fader.ShowCurtain(Note("shown"));
    // Far longer than the whole show, yet the hole has not moved: this fader follows scaled time.
    // Once the scale is back at 1 the show needs its full length.
    Run(2.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fader.CutoutScale(), 20);
    engine::Time::SetTimeScale(1);
    Run(0.9f);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
}

TEST_F(CutoutFaderTest, HideOpensTheHoleThenDeactivatesAndCallsBack) {
    fader.ShowCurtainImmediate();
    fader.HideCurtain(Note("hidden"));
    // No frame has run since the hide began, so the closed state is still in place.
    EXPECT_EQ(fader.CutoutScale(), 0);
    EXPECT_EQ(fader.TextAlpha(), 1);
    // The text is gone by 0.425 s, but the hole is still opening at 0.65 s; the callback waits for
    // the hole and arrives by 0.75 s.
    Run(0.65f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(fader.TextAlpha(), 0);  // gone after (0.25 + 0.25) x 0.85 s
    Run(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
    EXPECT_EQ(fader.CutoutScale(), 20);
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(CutoutFaderTest, ShowDuringHideCompletesTheHideFirstAndEndsInactive) {
    fader.ShowCurtainImmediate();
    fader.HideCurtain(Note("hidden"));
    Run(0.2f);
    fader.ShowCurtain(Note("shown"));
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden"}));
    EXPECT_FALSE(go.ActiveSelf());
    // Completing the hide leaves the hole fully open, and the new show then closes it from there.
    EXPECT_EQ(fader.CutoutScale(), 20);
    Run(0.9f);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(CutoutFaderTest, ImmediateShowLeavesTheTextFadeRunning) {
    fader.ShowCurtainImmediate();
    fader.HideCurtain();
    Run(0.3f);  // the text fade-out started at 0.21 s and runs to 0.425 s
    const float midway = fader.TextAlpha();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1);
    fader.ShowCurtainImmediate();  // completes the hole's tween (its completion deactivates)
    // The immediate show sets the text to full, but only for now: its running fade-out is not
    // stopped and writes over this value on later frames.
    EXPECT_EQ(fader.TextAlpha(), 1);
    EXPECT_FALSE(go.ActiveSelf());
    // Brings the total to 0.5 s, past the fade-out's end at 0.425 s.
    Run(0.2f);
    EXPECT_EQ(fader.TextAlpha(), 0);  // the text tween kept going
}

TEST_F(CutoutFaderTest, DestroyCompletesTheHole) {
    fader.ShowCurtain(Note("shown"));
    Run(0.1f);
    engine::Destroy(go);
    // At 0.15 s the hole is far from closed, so the callback can only come from the destruction.
    engine.Frame(kDt);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown"}));
}

}  // namespace
