#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"
#include "game/Scripts/UI/PopUps/LootItemPopUp.h"
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/CollectLootItemsStep.h"
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/CollectRewardTutorial.h"
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/OpenLootBoxStep.h"
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/SelectUpgradePlaneStep.h"
#include "game/Scripts/UI/Tutorials/PlaneUpgradeTutorial/UpgradePlaneTutorial.h"
#include "game/Scripts/UI/Tutorials/UpgradePurchase.h"
#include "tests/game/Game/AircraftSystem/AircraftTestContent.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/game/UI/Support/LootTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fendreltest {
namespace {

using namespace fendrel;
using uitest::UiObject;
using uitest::UiPart;

// One frame at 60 per second. As a float it lies slightly above 1/60, so twelve frames reach just
// past 0.2 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Counts what the tutorial asks of the daily reward.
class DailyLog final : public IDailyRewardManager {
public:
    // Tests write both counts directly to set up a starting state, while Reset and Complete below
    // change them as the tutorial runs.
    int claimed = 0;
    int completed = 0;
    // Holds Complete and Reset in call order, so a test can tell a reset followed by a completion
    // from the reverse.
    std::vector<std::string> calls;

    engine::Event<>& OnUpdate() override { return _update; }
    int32_t Completed() const override { return completed; }
    int32_t Claimed() const override { return claimed; }
    std::chrono::system_clock::time_point ResetDateTime() const override { return {}; }
    const fendrel::DailyRewardSettings* DailyRewardSettings() const override { return nullptr; }
    void Initialize() override {}
    // The value is added to the count and also put in the log text, so Complete(1) after a Reset
    // leaves claimed 0 and completed 1.
    void Complete(int value) override {
        calls.push_back("Complete " + std::to_string(value));
        completed += value;
    }
    int32_t TryClaim() override { return 0; }
    void UpdateDailyResetTime() override {}
    void Reset() override {
        calls.push_back("Reset");
        claimed = 0;
        completed = 0;
    }

private:
    engine::Event<> _update;
};

// A step the test completes by hand; it notes each activation.
class HandStep final : public TutorialStepBase {
public:
    int activations = 0;

protected:
    // Counting works because the base asks for the button once per activation. The null answer
    // leaves the step without a button, so it stays open until the test calls Complete().
    engine::ui::Button* GetButtonToPress() override {
        ++activations;
        return nullptr;
    }
};

class GameTutorials : public MetaGameFixture {
protected:
    GameTutorials() {
        // Level 2 costs 5 cards and 100 coins.
        AddSettings(
            "A", AircraftJson({.id = "A", .unlocked = true, .equipped = true, .cardPrice = Linear(2.5f, 0)}));
        AddSettings("roster", RosterJson({"A"}));
        Open();
        // At level 1 the daily tutorial is not due, so the reload test needs this level for its
        // ShouldShowNow() check.
        Data().ProgressData.GlobalLevel = 2;
        engine::GameObject& blockerObject = UiObject(nullptr, "blocker");
        auto& image = UiPart<engine::ui::Image>(&blockerObject.GetTransform(), "catcher");
        blocker = &blockerObject.AddComponent<UIBlocker>();
        blocker->SetBlockImage(&image);
    }
    // The views end before the services they call.
    ~GameTutorials() override { engine.UnloadAllScenesNow(); }
    // The time is compared before the frame runs, so the frames together cover at least the
    // requested span: 0.2 gives 12 frames and 0.5 gives 30.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            engine.Frame(kFrame);
        }
    }
    // Returns a reference into the live save data, so a call after each step sees what has been
    // stored up to then.
    const std::vector<std::string>& Passed() { return Data().TutorialProgressData.PassedTutorialIds; }

    // The daily tutorial with `steps` hand steps under it, made inactive; the manager's switch-on
    // is the test's SetActive.
    CollectRewardTutorial& DailyTutorial(int steps, int saveAt, std::vector<HandStep*>& made) {
        // Created inactive so that the id, services, steps and save index are all in place before
        // the tutorial first runs.
        engine::GameObject& go = engine::GameObject::Create("daily", nullptr, false);
        auto& tutorial = go.AddComponent<CollectRewardTutorial>();
        tutorial.SetTutorialId("daily_reward_tutorial");
        tutorial.Construct(save, daily);
        std::vector<engine::Ref<TutorialStepBase>> list;
        // The reload test passes the same vector twice, and the pointers from the first round
        // belong to destroyed steps.
        made.clear();
        for (int i = 0; i < steps; ++i) {
            auto& step = UiPart<HandStep>(&go.GetTransform(), "step");
            made.push_back(&step);
            // Same order as in made, so made[i] is the step at the tutorial's index i.
            list.emplace_back(&step);
        }
        tutorial.SetTutorialSteps(list);
        // The index counts finished steps, not the step being shown: with 2, the id is stored when
        // steps 0 and 1 are both done.
        tutorial.SetTutorialStepIndexToSaveAt(saveAt);
        return tutorial;
    }

    // Builds the pop-up inactive, wires it and registers it with ui. Registering does not show it,
    // so the caller decides when Show() happens and can let a step wait first.
    LootBoxPopUp& BoxPopUp() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Box", nullptr, false);
        LootBoxPopUp& popUp = go.AddComponent<LootBoxPopUp>();
        LootBoxPopUp::Parts parts;
        parts.lootBoxView = &UiPart<LootBoxView>(&go.GetTransform(), "View");
        parts.upgradeButton = &UiPart<engine::ui::Button>(&go.GetTransform(), "Tap");
        for (int i = 0; i < 4; ++i) {
            auto& pip = UiPart<LootRarityProgressView>(&go.GetTransform(), "Pip");
            pip.SetActiveImage(&UiPart<engine::ui::Image>(&pip.GetTransform(), "Lit"));
            parts.rarityProgress.emplace_back(&pip);
        }
        popUp.SetParts(std::move(parts));
        popUp.Construct(ui, render, loot, sfx);
        // The steps receive this same ui object, and this list is how a pop-up gets within their
        // reach.
        ui.popUps.push_back(&popUp);
        return popUp;
    }
    LootItemPopUp& ItemPopUp() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Items", nullptr, false);
        LootItemPopUp& popUp = go.AddComponent<LootItemPopUp>();
        LootItemPopUp::Parts parts;
        parts.closeButtons.emplace_back(&UiPart<engine::ui::Button>(&go.GetTransform(), "Collect"));
        // The cast holds because CreateWith made the object with a RectTransform as its transform.
        parts.content = static_cast<engine::ui::RectTransform*>(&go.GetTransform());
        popUp.SetParts(std::move(parts));
        popUp.Construct(ui, loot);
        ui.popUps.push_back(&popUp);
        return popUp;
    }
    // Fits steps whose Construct takes just the UI manager and the blocker. The step is wired but
    // not started, so nothing is blocked until the test calls Activate.
    template <class Step>
    Step& WaitingStep() {
        auto& step = UiPart<Step>(nullptr, "waiting step");
        step.Construct(ui, *blocker);
        return step;
    }

    uitest::RecordingUIManager ui;
    uitest::RecordingObjectRender render;
    uitest::CountingLootManager loot;
    uitest::SilentSfx sfx;
    DailyLog daily;
    // Owned by its scene object, not by the fixture, so the pointer is valid until the destructor
    // unloads the scenes.
    UIBlocker* blocker = nullptr;
};

// One tutorial object serves all the cases, so ShouldShowNow() has to read the save data afresh on
// each call. The second intro id shows that another tutorial's entry does not count as this one's.
TEST_F(GameTutorials, DueOnlyPastTheFirstLevelAndUntilPassed) {
    struct Case {
        int globalLevel;
        std::vector<std::string> passed;
        bool due;
    };
    const std::vector<Case> cases{
        {1, {}, false},
        {1, {"daily_reward_tutorial"}, false},
        {2, {}, true},
        {2, {"gameplay_intro_tutorial"}, true},
        {2, {"daily_reward_tutorial"}, false},
        {9, {}, true},
    };
    std::vector<HandStep*> steps;
    CollectRewardTutorial& tutorial = DailyTutorial(1, 1, steps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.globalLevel);
        Data().ProgressData.GlobalLevel = c.globalLevel;
        Data().TutorialProgressData.PassedTutorialIds = c.passed;
        EXPECT_EQ(tutorial.ShouldShowNow(), c.due);
    }
}

// The top-up adds a full price instead of filling the gap: 3 cards become 3 + 5 = 8, and 99 coins
// become 99 + 100 = 199. Holding exactly 5 and 100 is enough, so nothing is added.
TEST_F(GameTutorials, TheTopUpAddsTheWholePriceOnlyWhenShort) {
    struct Case {
        int64_t cards;
        int64_t coins;
        int64_t cardsAfter;
        int64_t coinsAfter;
    };
    // At level 1 the next level costs 5 cards and 100 coins.
    const std::vector<Case> cases{{3, 0, 8, 100}, {5, 100, 5, 100}, {0, 99, 5, 199}, {7, 250, 7, 250}};
    const AircraftSettings* settings = Load<AircraftSettings>("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        // The slots outlive a case, so they are emptied first; otherwise the amounts would pile up
        // from row to row.
        Slot("item_card_plane").Clear(false);
        Slot("item_card_plane").AddAmount(c.cards);
        Slot("item_coin").Clear(false);
        Slot("item_coin").AddAmount(c.coins);
        TopUpUpgradePrice(*inventory, settings->Upgrade(), 1);
        EXPECT_EQ(Slot("item_card_plane").CurrentAmount(), c.cardsAfter);
        EXPECT_EQ(Slot("item_coin").CurrentAmount(), c.coinsAfter);
    }
}

// With 2 claimed and 4 completed the counts are reset and one day is completed, leaving 0 and 1.
// With none claimed and 3 completed a reward is already waiting, so neither call is made.
TEST_F(GameTutorials, TheDailyTutorialAlwaysHasARewardToClaim) {
    struct Case {
        int claimed;
        int completed;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {2, 4, {"Reset", "Complete 1"}},
        {0, 0, {"Complete 1"}},
        {0, 3, {}},
    };
    std::vector<HandStep*> steps;
    CollectRewardTutorial& tutorial = DailyTutorial(1, 1, steps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimed * 10 + c.completed);
        // Set anew for each case, because the calls of the case before have changed both counts.
        daily.claimed = c.claimed;
        daily.completed = c.completed;
        daily.calls.clear();
        tutorial.AssureHasDailyReward();
        EXPECT_EQ(daily.calls, c.calls);
    }
}

TEST_F(GameTutorials, TheIdIsSavedWhenTheStepCountReachesTheSaveIndexAndTheEndIsStillRaised) {
    std::vector<HandStep*> steps;
    CollectRewardTutorial& tutorial = DailyTutorial(4, 2, steps);
    int ended = 0;
    engine::Subscription end = tutorial.OnComplete.Subscribe([&](TutorialBase&) { ++ended; });
    tutorial.GetGameObject().SetActive(true);
    // Switching the object on is not enough for the check below; the first step is looked at after
    // one frame.
    engine.Frame(kFrame);
    ASSERT_EQ(steps[0]->activations, 1);
    steps[0]->Complete();
    EXPECT_TRUE(Passed().empty());
    // The second completion brings the count to the save index of 2, so the id is stored while two
    // steps are still to come.
    steps[1]->Complete();
    EXPECT_EQ(Passed(), std::vector<std::string>{"daily_reward_tutorial"});
    steps[2]->Complete();
    EXPECT_EQ(ended, 0);
    steps[3]->Complete();
    EXPECT_EQ(ended, 1);
    // Comparing the whole list also proves that the end of the tutorial did not add the id a
    // second time.
    EXPECT_EQ(Passed(), std::vector<std::string>{"daily_reward_tutorial"});
    // No frame has run since step 0 began, so each Complete() must have started the next step
    // within the call itself.
    for (HandStep* step : steps) {
        EXPECT_EQ(step->activations, 1);
    }
}

// Progress inside a tutorial is not kept. Two of three steps are done, which is short of the save
// index of 3, so the rebuilt tutorial is still due and begins at index 0.
TEST_F(GameTutorials, AReloadBeforeTheSaveIndexStartsAgainAtStepZero) {
    std::vector<HandStep*> steps;
    CollectRewardTutorial& first = DailyTutorial(3, 3, steps);
    first.GetGameObject().SetActive(true);
    engine.Frame(kFrame);
    steps[0]->Complete();
    steps[1]->Complete();
    EXPECT_EQ(first.CurrentStepIndex(), 2);
    // The frame after Destroy lets the old tutorial go before its replacement is built.
    engine::Destroy(first.GetGameObject());
    engine.Frame(kFrame);

    CollectRewardTutorial& again = DailyTutorial(3, 3, steps);
    EXPECT_TRUE(again.ShouldShowNow());
    again.GetGameObject().SetActive(true);
    engine.Frame(kFrame);
    EXPECT_EQ(again.CurrentStepIndex(), 0);
    // The vector now holds the new steps, so these counts start from zero and show that step 0
    // alone was started.
    EXPECT_EQ(steps[0]->activations, 1);
    EXPECT_EQ(steps[1]->activations, 0);
}

// Level 10 is the top, so there is no upgrade to teach and the id is stored at once. Level 9 still
// has one upgrade left, so the step starts as usual.
TEST_F(GameTutorials, AMaxedAircraftMarksItsTutorialPassedWithoutAStep) {
    struct Case {
        int level;
        bool passed;
    };
    for (const Case c : {Case{10, true}, Case{9, false}}) {
        SCOPED_TRACE(c.level);
        // The level 10 case leaves the id in the save, which would spoil the count for level 9.
        Data().TutorialProgressData.PassedTutorialIds.clear();
        auto& aircraft = Make<AircraftInitializer>([&](AircraftInitializer& a) {
            a.SetAircraftSettingsContainer(Load<AircraftSettingsContainer>("roster"));
            a.Construct(save, *inventory);
        });
        // Must be set before the tutorial is switched on, since the level decides whether a step
        // starts.
        Data().AircraftDatas.AircraftDataList.front().Level = c.level;
        engine::GameObject& go = engine::GameObject::Create("plane", nullptr, false);
        auto& tutorial = go.AddComponent<UpgradePlaneTutorial>();
        tutorial.SetTutorialId("plane_upgrade_tutorial");
        tutorial.Construct(save, aircraft);
        auto& step = UiPart<HandStep>(&go.GetTransform(), "step");
        tutorial.SetTutorialSteps({&step});
        tutorial.SetTutorialStepIndexToSaveAt(1);
        int ended = 0;
        engine::Subscription end = tutorial.OnComplete.Subscribe([&](TutorialBase&) { ++ended; });
        go.SetActive(true);
        engine.Frame(kFrame);
        EXPECT_EQ(std::count(Passed().begin(), Passed().end(), "plane_upgrade_tutorial"), c.passed ? 1 : 0);
        EXPECT_EQ(step.activations, c.passed ? 0 : 1);
        // Zero in both cases for different reasons: at level 10 the id is stored without raising
        // OnComplete, and at level 9 the step is still open.
        EXPECT_EQ(ended, 0);
    }
}

TEST_F(GameTutorials, TheFifthTapOpensTheBoxAndEndsTheStepTheSixthReachesOnlyThePopUp) {
    engine::GameObject& hand = UiObject(nullptr, "hand");
    engine::GameObject& chat = UiObject(nullptr, "chat");
    auto& step = WaitingStep<OpenLootBoxStep>();
    step.SetParts(&hand, &chat);
    int done = 0;
    // The block is taken inside Activate, before any frame, so no input gets through while the
    // step looks for its pop-up.
    step.Activate([&] { ++done; });
    EXPECT_EQ(blocker->BlockState(), 1);
    EXPECT_FALSE(hand.ActiveSelf());
    // Half a second with no pop-up registered, so the step has to keep looking instead of giving
    // up on its first try.
    RunFor(0.5);
    LootBoxPopUp& box = BoxPopUp();
    box.Show();
    RunFor(0.2);
    EXPECT_TRUE(hand.ActiveSelf());
    EXPECT_TRUE(chat.ActiveSelf());
    EXPECT_EQ(blocker->BlockState(), 1);  // the half second after the target is found
    RunFor(0.5);
    EXPECT_EQ(blocker->BlockState(), 0);

    engine::ui::Button& tap = *box.UpgradeButton();
    // The first four taps raise the rarity from 1 to 4 and leave the step open; the fifth opens
    // the box and completes it.
    for (int i = 1; i <= 4; ++i) {
        tap.OnClick().Invoke();
        EXPECT_EQ(box.Rarity(), i);
        EXPECT_EQ(done, 0);
    }
    tap.OnClick().Invoke();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(step.Count(), 5);
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_FALSE(chat.ActiveSelf());
    EXPECT_EQ(loot.opens, 1);
    // Taken after the step has ended, so it counts the handlers that remain without it. The sixth
    // tap must leave that number, the step's count and done as they are.
    const size_t popUpsOwn = tap.OnClick().HandlerCount();
    tap.OnClick().Invoke();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(step.Count(), 5);
    EXPECT_EQ(tap.OnClick().HandlerCount(), popUpsOwn);
}

// A view can vanish between being found and being shown. The step must then drop it, keep its
// block and go on looking, so that a later pop-up of the same kind still works.
TEST_F(GameTutorials, AViewDestroyedBeforeItShowsIsLookedUpAgain) {
    auto& step = WaitingStep<CollectLootItemsStep>();
    engine::GameObject& hand = UiObject(nullptr, "hand");
    step.SetClickHand(&hand);
    int done = 0;
    step.Activate([&] { ++done; });
    LootItemPopUp& gone = ItemPopUp();  // registered, never shown
    RunFor(0.3);
    // Taken off the list before it is destroyed, so that ui no longer offers a dead pop-up to the
    // step.
    ui.popUps.clear();
    engine::Destroy(gone.GetGameObject());
    RunFor(0.3);
    EXPECT_EQ(blocker->BlockState(), 1);

    LootItemPopUp& shown = ItemPopUp();
    shown.Show();
    RunFor(0.2);
    EXPECT_TRUE(hand.ActiveSelf());
    RunFor(0.5);
    EXPECT_EQ(blocker->BlockState(), 0);
    shown.CloseButtons()->OnClick().Invoke();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_EQ(ui.returned, 1);  // closed at once, and once
    EXPECT_EQ(loot.boxesAsked, 0);
}

TEST_F(GameTutorials, AViewThatNeverShowsWarnsAfterTenSecondsAndFreesTheUi) {
    engine::LogCapture log;
    auto& step = WaitingStep<CollectLootItemsStep>();
    // No hand is set in this test, so the step also has to run with that part left empty.
    step.Activate([] {});
    // Stops just short of the ten second limit; the next 0.4 seconds carry the wait to about 10.2
    // and past it.
    RunFor(9.8);
    EXPECT_EQ(blocker->BlockState(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    RunFor(0.4);
    EXPECT_EQ(blocker->BlockState(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "still waits for its view"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // Still looking: the view that shows at last gets its hand, without a second release.
    LootItemPopUp& late = ItemPopUp();
    late.Show();
    RunFor(1.0);
    EXPECT_TRUE(step.PressButton() == nullptr);
    EXPECT_EQ(blocker->BlockState(), 0);
    late.CloseButtons()->OnClick().Invoke();
}

TEST_F(GameTutorials, ASwitchedOffStepGivesBackItsBlock) {
    blocker->Block();  // someone else's, kept
    auto& step = WaitingStep<OpenLootBoxStep>();
    step.Activate([] {});
    // Blocks add up: one from the line above and one from the step. The UI is free again when the
    // count is back at 0.
    EXPECT_EQ(blocker->BlockState(), 2);
    RunFor(0.3);
    step.GetGameObject().SetActive(false);
    EXPECT_EQ(blocker->BlockState(), 1);
    // The step gave its block back when it was switched off. Giving it back again here would take
    // the count to 0 and lift the other owner's block.
    engine::Destroy(step.GetGameObject());
    engine.Frame(kFrame);
    EXPECT_EQ(blocker->BlockState(), 1);
}

TEST_F(GameTutorials, ASelectStepWithNothingToUpgradeLetsTheUiGoAndWaits) {
    struct Case {
        int level;
        int64_t cardsAfter;
        int blockedAfterAFrame;
    };
    // Level 10 is the top: nothing to buy, the block goes at once. Level 1: 3 cards become 8 and
    // the step waits for its screen, blocking.
    for (const Case c : {Case{10, 3, 0}, Case{1, 8, 1}}) {
        SCOPED_TRACE(c.level);
        auto& aircraft = Make<AircraftInitializer>([&](AircraftInitializer& a) {
            a.SetAircraftSettingsContainer(Load<AircraftSettingsContainer>("roster"));
            a.Construct(save, *inventory);
        });
        // Set before Activate, because the step chooses by level between topping up the price and
        // letting the UI go.
        Data().AircraftDatas.AircraftDataList.front().Level = c.level;
        Slot("item_card_plane").Clear(false);
        // Short of the 5 cards that level 2 costs, so at level 1 the whole price is added: 3 + 5 =
        // 8. At level 10 the 3 cards stay untouched.
        Slot("item_card_plane").AddAmount(3);
        auto& step = UiPart<SelectUpgradePlaneStep>(nullptr, "select");
        step.Construct(aircraft, *inventory, ui, *blocker);
        step.Activate([] {});
        engine.Frame(kFrame);
        EXPECT_EQ(blocker->BlockState(), c.blockedAfterAFrame);
        EXPECT_EQ(Slot("item_card_plane").CurrentAmount(), c.cardsAfter);
        EXPECT_EQ(step.PressButton(), nullptr);
        // Destroying the step returns the block it still holds at level 1. The blocker is shared
        // by both cases, so each has to leave it at 0.
        engine::Destroy(step.GetGameObject());
        engine.Frame(kFrame);
        EXPECT_EQ(blocker->BlockState(), 0);
    }
}

}  // namespace
}  // namespace fendreltest
