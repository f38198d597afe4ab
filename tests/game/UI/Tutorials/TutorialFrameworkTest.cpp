/*
 * Checks how tutorials are chosen, how their steps chain, and how the cutout overlay and the hint
 * animate. The fixture builds one overlay and one target button; the sample tutorial, the steps
 * and the button's click handler can all write to the same log, so a test reads the order of
 * events from it. Objects that need wiring are created inactive, filled and then switched on.
 * Frames advance by 0.05 s, and several tests stop the time scale to tell real time from game
 * time, setting it back to 1 afterwards.
 */
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"
#include "game/Scripts/UI/Tutorials/TutorialBase.h"
#include "game/Scripts/UI/Tutorials/TutorialInfinity.h"
#include "game/Scripts/UI/Tutorials/TutorialStepOneButton.h"
#include "game/Scripts/UI/Tutorials/TutorialStepScrollToChestAndTap.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "tests/game/Support/MetaGameFixture.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using namespace fendrel;
using uitest::UiObject;
using uitest::UiPart;

// Due when told; when switched on it runs its steps in order, as the game's tutorials do.
class SampleTutorial final : public TutorialBase {
public:
    bool due = false;
    std::vector<TutorialStepBase*> steps;
    std::vector<std::string>* log = nullptr;
    // Index of the running step; it equals steps.size() once the last one has ended.
    size_t current = 0;

    bool ShouldShowNow() override { return due; }

private:
    // Reads the steps on waking, so they must be set while the object is still inactive. Tutorials
    // without steps, as in the manager tests, just wake and do nothing.
    void Awake() override {
        if (!steps.empty()) {
            steps[0]->Activate([this] { Next(); });
        }
    }
    // Logs the index of the step that has just ended, then moves on. With two steps, the first
    // call logs "next 0" and activates steps[1]; the second logs "next 1", reaches 2 and completes
    // the tutorial. It can run inside Activate itself when a step is skipped.
    void Next() {
        if (log != nullptr) {
            log->push_back("next " + std::to_string(current));
        }
        if (++current < steps.size()) {
            steps[current]->Activate([this] { Next(); });
        } else {
            OnCompleteAction();
        }
    }
};

// A step on a button that notes its completion hook and can report passed.
class NotingStep final : public TutorialStepBase {
public:
    engine::ui::Button* button = nullptr;
    bool passed = false;
    std::vector<std::string>* log = nullptr;

    bool IsPassed() const override { return passed; }

protected:
    engine::ui::Button* GetButtonToPress() override { return button; }
    // The entry's place in the shared log shows whether the hook ran before or after the button's
    // own listeners.
    void OnComplete() override {
        if (log != nullptr) {
            log->push_back("hook");
        }
    }
};

class Tutorials : public MetaGameFixture {
protected:
    Tutorials() {
        AddSettings("item_chip", R"({"$type": "InventoryItem", "_id": "item_chip"})");
        Open();
        engine::GameObject& canvasObject = UiObject(nullptr, "canvas");
        canvas = &canvasObject.AddComponent<engine::ui::Canvas>();
        engine::GameObject& overlayObject = UiObject(&canvasObject.GetTransform(), "overlay");
        overlay = &overlayObject.AddComponent<CutoutTutorialView>();
        auto* group = &overlayObject.AddComponent<engine::ui::CanvasGroup>();
        hole = &static_cast<engine::ui::RectTransform&>(
            UiObject(&overlayObject.GetTransform(), "hole").GetTransform());
        auto& tap = UiPart<engine::ui::Button>(hole, "tap");
        hand = &static_cast<engine::ui::RectTransform&>(UiObject(hole, "hand").GetTransform());
        engine::Transform& rotator = UiObject(hand, "rotator").GetTransform();
        overlay->SetParts({.canvasGroup = group,
                           .cutoutMaskRT = hole,
                           .tapButton = &tap,
                           .handRotatorTransform = &rotator,
                           .handPivotRectTransform = hand,
                           .tutorialCanvas = canvas});
        // Starts hidden, so a test that finds it active knows that a step or a Show switched it
        // on.
        overlayObject.SetActive(false);
        target = &UiPart<engine::ui::Button>(nullptr, "target");
        // With the 1.15 multiplier this size gives a hole of 230 by 115.
        Rect(*target).SetSizeDelta({200, 100});
        Rect(*target).SetAnchoredPosition({300, 500});
        clicks = target->OnClick().Subscribe([this] { log.push_back("button"); });
    }
    static engine::ui::RectTransform& Rect(engine::Component& c) {
        return static_cast<engine::ui::RectTransform&>(c.GetTransform());
    }
    // With a null parent the step belongs to no tutorial, and the test activates it by hand or
    // uses it just for its passed flag.
    NotingStep& Step(engine::Transform* parent, engine::ui::Button* button) {
        auto& step = UiPart<NotingStep>(parent, "step");
        step.button = button;
        step.log = &log;
        step.SetStepSettings({.cutoutTutorialView = overlay, .cutoutSizeMultiplier = {1.15f, 1.15f}});
        return step;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(0.05f);
        }
    }
    float Alpha() { return overlay->GetParts().canvasGroup->Alpha(); }

    engine::ui::Canvas* canvas = nullptr;
    CutoutTutorialView* overlay = nullptr;
    engine::ui::RectTransform* hole = nullptr;
    engine::ui::RectTransform* hand = nullptr;
    engine::ui::Button* target = nullptr;
    std::vector<std::string> log;
    // Declared after the log, so it is destroyed first and the handler is gone before the log it
    // writes to.
    engine::Subscription clicks;
};

TEST_F(Tutorials, TheManagerSwitchesOnTheFirstDueTutorial) {
    struct Case {
        const char* name;
        std::vector<bool> due;
        std::vector<bool> activeBefore;
        bool result;
        std::vector<bool> activeAfter;
    };
    // The two "untouched" rows differ in the third tutorial: one is due but off, the other not due
    // but on. Both keep their state, so the search stops at the first due tutorial, while those
    // before it are switched off.
    const std::vector<Case> cases{
        {"empty", {}, {}, false, {}},
        {"not due, due, untouched (off)",
         {false, true, true},
         {true, false, false},
         true,
         {false, true, false}},
        {"not due, due, untouched (on)",
         {false, true, false},
         {true, false, true},
         true,
         {false, true, true}},
        {"none due", {false, false}, {true, true}, false, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& holder = engine::GameObject::Create("manager", nullptr, false);
        auto& manager = holder.AddComponent<TutorialsManager>();
        std::vector<engine::Ref<TutorialBase>> list;
        for (size_t i = 0; i < c.due.size(); ++i) {
            auto& tutorial = engine::GameObject::Create("tutorial", nullptr, c.activeBefore[i])
                                 .AddComponent<SampleTutorial>();
            tutorial.due = c.due[i];
            list.emplace_back(&tutorial);
        }
        manager.SetTutorials(list);
        holder.SetActive(true);
        EXPECT_EQ(manager.ExistsTutorialToShowNow(), c.result);
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->GetGameObject().ActiveSelf(), c.activeAfter[i]) << i;
        }
    }
}

TEST_F(Tutorials, AnEndedTutorialHandsOverToTheNextDueOne) {
    engine::GameObject& holder = engine::GameObject::Create("manager", nullptr, false);
    auto& manager = holder.AddComponent<TutorialsManager>();
    auto& first = engine::GameObject::Create("first", nullptr, false).AddComponent<SampleTutorial>();
    auto& second = engine::GameObject::Create("second", nullptr, false).AddComponent<SampleTutorial>();
    first.SetTutorialId("first");
    first.due = true;
    second.due = true;
    manager.SetTutorials({&first, &second});
    holder.SetActive(true);
    EXPECT_TRUE(manager.ExistsTutorialToShowNow());
    // Cleared before completing; otherwise the first tutorial would still be the first due one in
    // the list.
    first.due = false;
    first.OnCompleteAction();
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());
    TutorialBase* found = nullptr;
    EXPECT_TRUE(manager.TryGetTutorial("first", found));
    EXPECT_EQ(found, &first);
    // The variable still points at the first tutorial here, so the null below shows that a failed
    // lookup resets it.
    EXPECT_FALSE(manager.TryGetTutorial("third", found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(Tutorials, AStepWhoseRelatedStepPassedIsSkippedEvenWhenActivatedAtTheTutorialsStart) {
    auto& tutorial = engine::GameObject::Create("tutorial", nullptr, false).AddComponent<SampleTutorial>();
    tutorial.log = &log;
    engine::Transform* t = &tutorial.GetTransform();
    NotingStep& related = Step(nullptr, nullptr);
    related.passed = true;
    NotingStep& skipped = Step(t, target);
    // Names the overlay again because this is a fresh settings struct, not an addition to the one
    // from Step.
    skipped.SetStepSettings({.cutoutTutorialView = overlay, .ignoreIfThisIsPassedOnStart = &related});
    NotingStep& next = Step(t, target);
    tutorial.steps = {&skipped, &next};
    // Wakes the tutorial, which activates the skipped step; that step reports back at once, so the
    // second one is already running when this call returns.
    tutorial.GetGameObject().SetActive(true);
    EXPECT_TRUE(skipped.IgnoredBecauseRelatedWasPassed());
    // No "hook" entry: a skipped step does not run its completion hook. No "next 1" either, as the
    // second step still waits for its tap.
    EXPECT_EQ(log, std::vector<std::string>{"next 0"});
    // The second step points at the button; the skipped one never touched the overlay or the button.
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
    EXPECT_EQ(overlay->Target(), &Rect(*target));
}

TEST_F(Tutorials, ATapInTheHoleRunsTheHookThenTheButtonOnceThenTheTutorial) {
    NotingStep& step = Step(nullptr, target);
    target->SetInteractable(false);  // the listeners run all the same
    int continued = 0;
    step.Activate([&] {
        log.push_back("next");
        ++continued;
    });
    // 0.3 s, enough for the fade-in to finish.
    Frames(6);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    overlay->TapButton()->OnClick().Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"hook", "button", "next"}));
    EXPECT_EQ(overlay->Target(), nullptr);
    // A second tap while the overlay is fading out must not continue the tutorial again.
    overlay->TapButton()->OnClick().Invoke();
    EXPECT_EQ(continued, 1);
    // The fade-out has to finish within 0.2 s of real time while game time stands still.
    engine::Time::SetTimeScale(0.0f);
    Frames(4);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(overlay->GetGameObject().ActiveSelf());
}

TEST_F(Tutorials, TheHoleFollowsTheTargetWithTheHandAtItsPivot) {
    overlay->Show(Rect(*target), 30.0f, {0, 0}, 1.15f, 1.15f);
    // A second Show replaces the first: the tap handler is not added twice, and the hand takes the
    // new pivot.
    overlay->Show(Rect(*target), 30.0f, {1, -1}, 1.15f, 1.15f);
    EXPECT_EQ(overlay->TapButton()->OnClick().HandlerCount(), 1u);
    // Moved after Show, so the hole can match it just by following the target frame by frame.
    Rect(*target).SetAnchoredPosition({420, 640});
    Frames(1);
    EXPECT_NEAR(hole->Position().x, target->GetTransform().Position().x, 1e-3f);
    EXPECT_NEAR(hole->Position().y, target->GetTransform().Position().y, 1e-3f);
    EXPECT_NEAR(hole->Size().x, 230.0f, 1e-3f);
    EXPECT_NEAR(hole->Size().y, 115.0f, 1e-3f);
    // The pivot {1, -1} times half the hole's size: 230 / 2 = 115 and -(115 / 2) = -57.5.
    EXPECT_NEAR(hand->AnchoredPosition().x, 115.0f, 1e-3f);
    EXPECT_NEAR(hand->AnchoredPosition().y, -57.5f, 1e-3f);
    EXPECT_TRUE(hand->GetGameObject().ActiveSelf());
    target->GetGameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(hand->GetGameObject().ActiveSelf());
}

TEST_F(Tutorials, AShowDuringTheFadeOutStartsAgainFromNothing) {
    engine::Time::SetTimeScale(0.0f);
    overlay->Show(Rect(*target), 0.0f, {0, 0}, 1.0f, 1.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    overlay->TapButton()->OnClick().Invoke();
    // One frame leaves the fade-out partway, so the zero alpha after the next Show is a restart
    // and not a finished fade.
    Frames(1);
    EXPECT_LT(Alpha(), 1.0f);
    overlay->Show(Rect(*target), 0.0f, {0, 0}, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // 0.4 s also outlasts the interrupted fade-out, so its end would have switched the overlay off
    // by now had it not been dropped.
    Frames(8);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(overlay->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(Tutorials, TheScrollStepIsPassedOnlyWithAChipInASlotThatExists) {
    auto& step = Make<TutorialStepScrollToChestAndTap>([&](TutorialStepScrollToChestAndTap& s) {
        s.Construct(*inventory);
        s.SetParts({.weaponChipItem = Item("item_chip")});
    });
    // The item has settings but no slot in the inventory, which counts as not passed and does not
    // fail.
    EXPECT_FALSE(step.IsPassed());
    auto& gems = Make<TutorialStepScrollToChestAndTap>([&](TutorialStepScrollToChestAndTap& s) {
        s.Construct(*inventory);
        s.SetParts({.weaponChipItem = Item("item_gem")});
    });
    // Here the slot exists but is empty; a single item in it is enough to pass.
    EXPECT_FALSE(gems.IsPassed());
    Slot("item_gem").AddAmount(1);
    EXPECT_TRUE(gems.IsPassed());
}

TEST_F(Tutorials, TheHintPopsInOnRealTimeAndItsDelayedShowWaitsOnGameTime) {
    auto& hint = Make<TutorialInfinity>([](TutorialInfinity&) {});
    EXPECT_EQ(hint.GetTransform().LocalScale().x, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    // 0.4 s of real time with game time stopped: the pop-in still reaches full scale, and so does
    // the hide below reach its end.
    Frames(8);
    EXPECT_NEAR(hint.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    hint.Hide();
    Frames(8);
    EXPECT_FALSE(hint.GetGameObject().ActiveSelf());
    hint.GetGameObject().SetActive(true);
    // Set by hand so that the delayed show starts from nothing.
    hint.GetTransform().SetLocalScale(engine::Vector3::Zero());
    hint.StartRoutine(hint.TryShowCoroutine());
    // 3 s of real time leave the scale at zero, so the delay counts game time, and switching the
    // object on again did not replay the pop-in.
    Frames(60);
    EXPECT_EQ(hint.GetTransform().LocalScale().x, 0.0f);
    engine::Time::SetTimeScale(1.0f);
    // 2.4 s of game time cover both the delay and the pop-in after it.
    Frames(48);
    EXPECT_NEAR(hint.GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace fendreltest
