// The loot, progress and settings pop-ups, the toast and the home displays, each on its own with
// fakes around it, on the virtual clock.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Data/UpgradingData/UpgradeData.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardSettings.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/UI/Buttons/MissionViewButton.h"
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardProgressDisplay.h"
#include "game/Scripts/UI/Displays/SegmentProgressBar.h"
#include "game/Scripts/UI/Displays/WeaponCapacityDisplay.h"
#include "game/Scripts/UI/GameUpgradeViewSystem/GameUpgradeButton.h"
#include "game/Scripts/UI/Helpers/ToggleSwitch.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/LootViewSystem/LootItemView.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"
#include "game/Scripts/UI/MessageNotifications/MessageNotificator.h"
#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"
#include "game/Scripts/UI/PopUps/LootItemPopUp.h"
#include "game/Scripts/UI/SettingsUI/SettingsView.h"
#include "tests/game/Support/MetaGameFixture.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/game/UI/Support/LootTestSupport.h"
#include "tests/game/UI/Support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace fendreltest {
namespace {

using namespace fendrel;
using namespace std::chrono_literals;
using uitest::UiPart;

// One step of the virtual clock at 60 frames a second. The tests also add or subtract it to land
// just after or just before a moment they care about.
constexpr float kFrame = 1.0f / 60.0f;

// Runs whole frames until the real-time clock has moved on by the given seconds, so it works with
// the time scale at 0 too. The 1e-6 keeps rounding in the summed frames from adding an extra one:
// 0.25 s is 15 frames. A span that is no whole number of frames runs over, so 0.12 s takes 8
// frames and not 7.2.
void RunFor(engine::Engine& engine, double seconds) {
    const double end = engine::Time::RealtimeSinceStartup() + seconds;
    while (engine::Time::RealtimeSinceStartup() + 1e-6 < end) {
        engine.Frame(kFrame);
    }
}

// ---- toast -------------------------------------------------------------------------------------

class Toast : public ::testing::Test {
protected:
    // The object is created switched off and switched on after SetParts, so the notificator first
    // becomes active with its parts in place.
    Toast() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Toasts", nullptr, false);
        notificator = &go.AddComponent<MessageNotificator>();
        auto& body = UiPart<engine::ui::CanvasGroup>(&go.GetTransform(), "Toast");
        rect = static_cast<engine::ui::RectTransform*>(&body.GetTransform());
        // The resting height. With the 600 passed to SetParts as the rise, the toast ends at 552 +
        // 600 = 1152, the height the first test waits for.
        rect->SetAnchoredPosition({0, 552});
        label = &UiPart<engine::ui::Text>(rect, "Label");
        notificator->SetParts({&body, rect, label, 600.0f});
        group = &body;
        go.SetActive(true);
        // Real time runs the toast: a stopped game does not hold it.
        engine::Time::SetTimeScale(0.0f);
    }
    // The time scale is set through a static call and not on this fixture's engine, so it goes
    // back to 1 for whatever runs next.
    ~Toast() override { engine::Time::SetTimeScale(1.0f); }

    // Reads the flag of the toast's body, not of the parent that carries the notificator. The
    // parent stays on throughout, so it would say nothing about the toast.
    bool Shown() const { return group->GetGameObject().ActiveSelf(); }

    // Members are built before the constructor body runs, so the engine exists by the time the
    // body creates objects. The pointers below refer to those objects and own nothing.
    engine::Engine engine;
    MessageNotificator* notificator = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::Text* label = nullptr;
};

// With 1 s of display the timeline is a rise until 0.25 s, a stay until 1.25 s and a fade of 0.2 s
// until 1.45 s. The fade-in is shorter than the rise and is already over at 0.2 s.
TEST_F(Toast, FadesInRisesStaysAndFadesOutOnRealTime) {
    EXPECT_FALSE(Shown());
    notificator->ShowNotification("Play to get daily reward", 1.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label->GetText(), "Play to get daily reward");
    RunFor(engine, 0.2);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-3f);
    // The alpha is full here while the body is still moving, which shows that the fade-in and the
    // rise have different lengths.
    EXPECT_LT(rect->AnchoredPosition().y, 1152.0f);
    RunFor(engine, 0.05);
    EXPECT_NEAR(rect->AnchoredPosition().y, 1152.0f, 0.5f);
    // Stops one frame short of the full second: 0.25 + 0.983 = 1.233 s, so the alpha is read
    // before the fade can lower it.
    RunFor(engine, 1.0 - kFrame);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-3f);  // 1.25 s: the fade starts now
    // Seven frames bring the time to 1.35 s, half way through the fade. The bound of 0.7 leaves
    // room for a frame more or less.
    RunFor(engine, 0.1 + kFrame);
    EXPECT_TRUE(Shown());
    EXPECT_LT(group->Alpha(), 0.7f);
    // Eight frames, up to about 1.483 s, so the end at 1.45 s has surely been passed.
    RunFor(engine, 0.12);
    EXPECT_FALSE(Shown());  // gone at 1.45 s
}

// The second call comes while the first toast is fully up. It must drop the first timeline, which
// would otherwise hide the body 0.95 s later.
TEST_F(Toast, ASecondToastRestartsFromTheStartWithItsText) {
    notificator->ShowNotification("first", 1.0f);
    RunFor(engine, 0.5);
    notificator->ShowNotification("second", 1.0f);
    EXPECT_EQ(label->GetText(), "second");
    // No frame has run since the second call, so ShowNotification itself must put the height and
    // the alpha back to their start.
    EXPECT_NEAR(rect->AnchoredPosition().y, 552.0f, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-3f);
    // 1.40 s after the restart the toast is still up, and 0.07 s later it is past 1.45 s. Both
    // times count from the second call and not from the first.
    RunFor(engine, 1.40);
    EXPECT_TRUE(Shown());
    RunFor(engine, 0.07);
    EXPECT_FALSE(Shown());
}

// With a display time of 0 the fade starts at 0.25 s and ends at 0.45 s. The checks fall at about
// 0.283 s, inside the fade, and at about 0.517 s, after it.
TEST_F(Toast, WithNoDisplayTimeItFadesAsSoonAsItHasRisen) {
    notificator->ShowNotification("now", 0.0f);
    RunFor(engine, 0.25 + 2 * kFrame);
    EXPECT_LT(group->Alpha(), 1.0f);
    RunFor(engine, 0.22);
    EXPECT_FALSE(Shown());
}

// ---- loot pop-ups ------------------------------------------------------------------------------

using uitest::CountingLootManager;
using uitest::SilentSfx;

class LootBoxPopUpTest : public ::testing::Test {
protected:
    // Builds the pop-up switched off, gives it parts and services, and then switches it on, since
    // its work starts with activation. Call it once per test: a second call would append four more
    // entries to pips, and Lit would count both sets.
    LootBoxPopUp& Make() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("PopUp", nullptr, false);
        LootBoxPopUp& popUp = go.AddComponent<LootBoxPopUp>();
        LootBoxPopUp::Parts parts;
        parts.lootBoxView = &UiPart<LootBoxView>(&go.GetTransform(), "Box");
        parts.upgradeButton = &UiPart<engine::ui::Button>(&go.GetTransform(), "Tap");
        // Four pips, one for each upgrade a box can take, so the number of lit pips can be
        // compared directly with Rarity().
        for (int i = 0; i < 4; ++i) {
            auto& pip = UiPart<LootRarityProgressView>(&go.GetTransform(), "Pip");
            engine::GameObject& lit = uitest::UiObject(&pip.GetTransform(), "Lit");
            pip.SetActiveImage(&lit.AddComponent<engine::ui::Image>());
            // Starts dark, so Lit counts nothing but what the pop-up itself has turned on.
            lit.SetActive(false);
            parts.rarityProgress.emplace_back(&pip);
            pips.push_back(&lit);
        }
        popUp.SetParts(std::move(parts));
        popUp.Construct(ui, render, loot, sfx);
        go.SetActive(true);
        return popUp;
    }
    // Counts the images that are switched on. The caller compares the count with the rarity, but
    // the count alone does not tell which pips are lit.
    int Lit() const {
        int lit = 0;
        for (const engine::GameObject* pip : pips) {
            lit += pip->ActiveSelf() ? 1 : 0;
        }
        return lit;
    }

    // Before the engine: the views end with it and still call their services.
    uitest::RecordingUIManager ui;
    uitest::RecordingObjectRender render;
    CountingLootManager loot;
    SilentSfx sfx;
    engine::Engine engine;
    std::vector<engine::GameObject*> pips;
};

// Walks a box through its whole life: taps one to four each raise the rarity by one, and the
// fifth, with no upgrade left, opens it. The return to the UI manager follows about a second after
// the opening.
TEST_F(LootBoxPopUpTest, FourTapsUpgradeTheFifthOpensAndItReturnsASecondLater) {
    LootBoxPopUp& popUp = Make();
    // The button is released during a frame after the render has finished, so one frame must run
    // before the first tap.
    engine.Frame(kFrame);
    ASSERT_TRUE(popUp.UpgradeButton()->Interactable());
    for (int tap = 1; tap <= 4; ++tap) {
        popUp.Tap();
        EXPECT_EQ(popUp.Rarity(), tap);
        EXPECT_EQ(Lit(), tap);
        EXPECT_EQ(loot.upgrades, tap);  // no animator: each upgrade completes at once
    }
    EXPECT_EQ(loot.opens, 0);
    // Stopping game time before the last tap shows that the wait for the return runs on real time.
    // On game time it would never end here.
    engine::Time::SetTimeScale(0.0f);
    popUp.Tap();
    EXPECT_FALSE(popUp.UpgradeButton()->Interactable());
    EXPECT_EQ(loot.opens, 1);
    // The two runs bracket the return: nothing yet at 0.95 s, and exactly one return by 1.05 s.
    RunFor(engine, 0.95);
    EXPECT_EQ(ui.returned, 0);
    RunFor(engine, 0.1);
    EXPECT_EQ(ui.returned, 1);
    // Put back by hand, as this fixture has no destructor for it. The checks since the stop are
    // EXPECTs, which do not leave the test early, so this line is reached.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LootBoxPopUpTest, TheButtonWaitsForTheRender) {
    // Must be set before Make, because Make activates the pop-up and the render is asked for by
    // then.
    render.hold = true;
    LootBoxPopUp& popUp = Make();
    EXPECT_FALSE(popUp.UpgradeButton()->Interactable());
    render.Finish();
    engine.Frame(kFrame);
    EXPECT_TRUE(popUp.UpgradeButton()->Interactable());
}

class LootItemPopUpTest : public MetaGameFixture {
protected:
    // Grants the loot first and activates the pop-up last, so the rows can be built from what
    // loot.granted holds at that time. The amounts run from 1 to rows, which keeps the entries
    // distinct.
    LootItemPopUp& Make(int rows) {
        for (int i = 0; i < rows; ++i) {
            loot.granted.emplace_back(Item("item_gem"), Rarity::Common, i + 1);
        }
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("PopUp", nullptr, false);
        LootItemPopUp& popUp = go.AddComponent<LootItemPopUp>();
        LootItemPopUp::Parts parts;
        parts.closeButtons.emplace_back(&UiPart<engine::ui::Button>(&go.GetTransform(), "Collect"));
        parts.content = static_cast<engine::ui::RectTransform*>(&go.GetTransform());
        // The pop-up receives just the address, so the prefab is a fixture member and not a local
        // of Make, which would be gone when it returns.
        parts.lootItemViewPrefab = &rowPrefab;
        popUp.SetParts(std::move(parts));
        popUp.Construct(ui, loot);
        go.SetActive(true);
        return popUp;
    }

    // The build recipe that rowPrefab points to. It is static because the prefab takes its address
    // as a plain function. The view and its canvas group sit on the same object, and the other
    // parts keep their defaults.
    static void BuildRow(engine::BuildContext& ctx, engine::GameObject& root) {
        auto& row = ctx.Add<LootItemView>(root);
        row.SetParts({.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root)});
    }
    engine::Prefab rowPrefab{"row", &BuildRow, engine::RootTransform<engine::ui::RectTransform>{}};
    uitest::RecordingUIManager ui;
    CountingLootManager loot;

    void SetUp() override { Open(); }
};

// An ordinary close is ignored during the first 1.25 s. The attempt at 1.0 s leaves no trace, and
// the one at 1.25 s both returns the pop-up and asks for the next box.
TEST_F(LootItemPopUpTest, CloseWorksFromOneAndAQuarterSecondsAndAsksForTheNextBox) {
    LootItemPopUp& popUp = Make(2);
    RunFor(engine, 1.0);
    popUp.Close();
    EXPECT_EQ(ui.returned, 0);
    // 60 frames and then 15 more put the second attempt right on the limit, so a close at exactly
    // 1.25 s has to count.
    RunFor(engine, 0.25);
    popUp.Close();
    EXPECT_EQ(ui.returned, 1);
    EXPECT_EQ(loot.boxesAsked, 1);
    // Closing again, by either door, changes nothing.
    popUp.Close();
    popUp.CloseForced();
    EXPECT_EQ(ui.returned, 1);
    EXPECT_EQ(loot.boxesAsked, 1);
}

// No frame runs before the call, so the forced close does not wait for the 1.25 s that hold back
// Close, and it leaves the box counter alone.
TEST_F(LootItemPopUpTest, CloseForcedReturnsAtOnceWithoutTheNextBox) {
    LootItemPopUp& popUp = Make(1);
    popUp.CloseForced();
    EXPECT_EQ(ui.returned, 1);
    EXPECT_EQ(loot.boxesAsked, 0);
}

TEST_F(LootItemPopUpTest, RowsFadeInTwoTenthsApart) {
    LootItemPopUp& popUp = Make(5);
    ASSERT_EQ(popUp.Rows().size(), 5u);
    // The rows fade on game time, 0.5 s each, the k-th from 0.2 k s.
    for (int row = 0; row < 5; ++row) {
        // Used in the failure messages alone: the checks happen 0.1 s after this time.
        const double starts = 0.2 * row;
        // A first step of 0.1 s and then steps of 0.2 s put the checks at 0.1, 0.3, 0.5, 0.7 and
        // 0.9 s, half way between two starts. At 0.5 s row 2, started at 0.4 s, is visible, and
        // row 3, due at 0.6 s, is not.
        RunFor(engine, row == 0 ? 0.1 : 0.2);
        for (int other = 0; other < 5; ++other) {
            const float alpha = popUp.Rows()[static_cast<size_t>(other)]->GetParts().canvasGroup->Alpha();
            if (other <= row) {
                EXPECT_GT(alpha, 0.0f) << "row " << other << " at " << starts + 0.1;
            } else {
                // Compared exactly: a row whose turn has not come must still have its untouched
                // alpha of 0, not merely a small one.
                EXPECT_EQ(alpha, 0.0f) << "row " << other << " at " << starts + 0.1;
            }
        }
    }
}

// ---- progress ----------------------------------------------------------------------------------

class Missions : public MetaGameFixture {
protected:
    void SetUp() override {
        // Settings are added before Open, so that they are there to be loaded afterwards. The
        // amount of 7 is what the reward label later shows as "x7".
        AddSettings("m_reward", R"({"$type": "MissionSettings", "_title": "Arches",
            "_rewards": [{"Item": "item_card_plane_unlock", "Rarity": "Common", "Amount": 7}]})");
        AddSettings("m_empty", R"({"$type": "MissionSettings", "_title": "Quarry"})");
        Open();
    }
    // Makes a fresh row at each call, so no state from one case can leak into the next. The caller
    // still has to call Initialize before reading the parts.
    MissionViewButton& Row() {
        engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Row", nullptr);
        MissionViewButton& row = go.AddComponent<MissionViewButton>();
        MissionViewButton::Parts parts;
        parts.titleLabel = &UiPart<engine::ui::Text>(&go.GetTransform(), "Title");
        parts.rewardLabel = &UiPart<engine::ui::Text>(&go.GetTransform(), "Reward");
        parts.rewardIcon = &UiPart<engine::ui::Image>(&go.GetTransform(), "RewardIcon");
        parts.canvasGroup = &UiPart<engine::ui::CanvasGroup>(&go.GetTransform(), "Group");
        parts.completedView = &uitest::UiObject(&go.GetTransform(), "Done");
        row.SetParts(std::move(parts));
        return row;
    }
};

TEST_F(Missions, AtMissionThreeTheFirstTwoAreDoneAndTheLaterOnesFaded) {
    struct Case {
        int number;
        bool done;
        float alpha;
    } cases[] = {{1, true, 1.0f}, {2, true, 1.0f}, {3, false, 1.0f}, {4, false, 0.25f}, {8, false, 0.25f}};
    for (const Case& c : cases) {
        MissionViewButton& row = Row();
        // The last argument is the current mission. Numbers below 3 are done, 3 itself is open at
        // full alpha, and those above it are faded.
        row.Initialize(*Load<MissionSettings>("m_reward"), c.number, 3);
        EXPECT_EQ(row.GetParts().completedView->ActiveSelf(), c.done) << c.number;
        // An exact comparison is fine here, since 1.0 and 0.25 have exact float values. Missions 4
        // and 8 share 0.25, so the fade does not deepen with the distance.
        EXPECT_EQ(row.GetParts().canvasGroup->Alpha(), c.alpha) << c.number;
        EXPECT_EQ(row.GetParts().titleLabel->GetText(), "Arches " + std::to_string(c.number));
        EXPECT_EQ(row.GetParts().rewardLabel->GetText(), "x7");
    }
}

// With no rewards in the settings the label and the icon are hidden as whole objects and not just
// emptied, while the title is still filled in.
TEST_F(Missions, AMissionWithoutRewardsShowsNone) {
    MissionViewButton& row = Row();
    row.Initialize(*Load<MissionSettings>("m_empty"), 2, 1);
    EXPECT_FALSE(row.GetParts().rewardLabel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(row.GetParts().rewardIcon->GetGameObject().ActiveSelf());
    EXPECT_EQ(row.GetParts().titleLabel->GetText(), "Quarry 2");
}

// ---- settings ----------------------------------------------------------------------------------

class Settings : public ::testing::Test {
protected:
    Settings() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("View", nullptr, false);
        view = &go.AddComponent<SettingsView>();
        vibration = &UiPart<ToggleSwitch>(&go.GetTransform(), "Vibration");
        inverse = &UiPart<ToggleSwitch>(&go.GetTransform(), "Inverse");
        // The first two parts stay null, so Initialize has to work with nothing but the two
        // switches.
        view->SetParts({nullptr, nullptr, vibration, inverse});
        go.SetActive(true);
    }
    engine::Engine engine;
    SettingsView* view = nullptr;
    ToggleSwitch* vibration = nullptr;
    ToggleSwitch* inverse = nullptr;
    // The view keeps writing to this record after Initialize, so it has to be a member that
    // outlasts the calls. By default vibration is on and inverse control is off.
    SettingsData data;
    uitest::CountingHaptics haptics;
};

TEST_F(Settings, InitializeShowsTheSettingsWithoutAnEventOrAHaptic) {
    // Both values are the opposite of the defaults, so each switch has to move and would raise its
    // event if Initialize went through the normal toggle path.
    data.IsVibrationOn = false;
    data.IsInverseControlOn = true;
    int events = 0;
    // Subscribed before Initialize so that an event raised during it would be counted. The handles
    // stay in locals, which keeps both subscriptions alive to the end of the test.
    auto a = vibration->OnValueChanged.Subscribe([&](bool) { ++events; });
    auto b = inverse->OnValueChanged.Subscribe([&](bool) { ++events; });
    engine::GameObject& holder = engine::GameObject::Create("Audio");
    auto& audio = holder.AddComponent<AudioSettingsChanger>();
    view->Initialize(&data, haptics, audio);
    EXPECT_FALSE(vibration->CurrentValue());
    EXPECT_TRUE(inverse->CurrentValue());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(haptics.played.empty());
}

TEST_F(Settings, TheSwitchesWriteTheRecordAndAskForAHaptic) {
    engine::GameObject& holder = engine::GameObject::Create("Audio");
    auto& audio = holder.AddComponent<AudioSettingsChanger>();
    view->Initialize(&data, haptics, audio);
    // From the defaults, one toggle each takes vibration from on to off and inverse control from
    // off to on. The record changes at once, without a separate save step.
    vibration->Toggle();
    EXPECT_FALSE(data.IsVibrationOn);
    inverse->Toggle();
    EXPECT_TRUE(data.IsInverseControlOn);
    // The service itself drops the haptic when vibration is off (its own test).
    EXPECT_EQ(haptics.played.size(), 2u);
}

// ---- displays ----------------------------------------------------------------------------------

class Capacity : public MetaGameFixture {
protected:
    void SetUp() override {
        // The additional progression is what a level takes from the value: a constant 10 here. The
        // set without one, gu_flat, shows this, as its walk takes nothing.
        AddSettings("gu_cap",
                    R"({"$type": "GameUpgradeSettings", "_id": "gu_cap", "_statReference": "Capacity",
            "_maxValue": 8, "_upgradeProgression": )" +
                        Linear(10, 0) + R"(, "_additionalProgression": )" + Linear(0, 10) + "}");
        AddSettings("gu_flat",
                    R"({"$type": "GameUpgradeSettings", "_id": "gu_flat", "_statReference": "Capacity",
            "_maxValue": 8, "_upgradeProgression": )" +
                        Linear(10, 0) + "}");
        // Same needs as gu_cap but a limit of 2, so the walk ends at the limit with some value
        // still unspent.
        AddSettings("gu_low",
                    R"({"$type": "GameUpgradeSettings", "_id": "gu_low", "_statReference": "Capacity",
            "_maxValue": 2, "_upgradeProgression": )" +
                        Linear(10, 0) + R"(, "_additionalProgression": )" + Linear(0, 10) + "}");
        Open();
    }
};

TEST_F(Capacity, TheWalkCountsTheLevelsBoughtAndWhatIsLeft) {
    struct Case {
        const char* key;
        float value;
        int levels;
        float left;
    } cases[] = {
        {"gu_cap", 25.0f, 2, 5.0f},   // 2 and 3 with the slider at 0.5
        {"gu_cap", 30.0f, 3, 0.0f},   // 3 and 4 at 0
        {"gu_low", 30.0f, 2, 10.0f},  // the max label
        {"gu_flat", 30.0f, WeaponCapacityDisplay::MaxSteps > 8 ? 8 : 0, 30.0f},  // nothing needed: capped
    };
    for (const Case& c : cases) {
        // Each level takes its need from the value until the rest is too small or the limit is
        // reached. For gu_cap, 25 - 10 - 10 leaves 5, too little for a third level, so the result
        // is 2 and 5. With gu_flat nothing is ever taken, so the walk needs a cap to end.
        const auto walk = WeaponCapacityDisplay::WalkLevels(*Load<GameUpgradeSettings>(c.key), c.value);
        EXPECT_EQ(walk.levels, c.levels) << c.key << " " << c.value;
        EXPECT_FLOAT_EQ(walk.left, c.left) << c.key << " " << c.value;
    }
}

TEST(DailyCountdown, ShowsTheHoursWithinTheDay) {
    // The span is 26:03:04 in all. The full day is dropped and the remainder of 2 hours is shown.
    EXPECT_EQ(DailyRewardProgressDisplay::FormatSpan(24h + 2h + 3min + 4s), "02:03:04");
    // A moment that has already passed gives zero, not a negative time.
    EXPECT_EQ(DailyRewardProgressDisplay::FormatSpan(-5s), "00:00:00");
    EXPECT_EQ(DailyRewardProgressDisplay::FormatSpan(59s), "00:00:59");
    EXPECT_EQ(DailyRewardProgressDisplay::FormatSpan(23h + 59min + 59s), "23:59:59");
}

TEST(SegmentBar, TheNextSegmentPulsesUntilTheBarIsFull) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Bar", nullptr);
    auto& bar = go.AddComponent<SegmentProgressBar>();
    SegmentProgressBar::Parts parts;
    for (int i = 0; i < 3; ++i) {
        parts.segments.emplace_back(&UiPart<engine::ui::Image>(&go.GetTransform(), "Segment"));
    }
    // The two colours must differ, or the checks could not tell a filled segment from an empty
    // one.
    parts.fillColor = engine::Color::White();
    parts.emptyColor = engine::Color::Black();
    bar.SetParts(std::move(parts));
    // With nothing filled, the first segment is the next one and pulses. Its colour is read before
    // any frame has run and still equals the empty colour.
    bar.UpdateFill(0);
    EXPECT_TRUE(bar.IsPulsing());
    EXPECT_EQ(bar.Segments()[0]->GetColor(), engine::Color::Black());
    // All three are filled, so there is no next segment and the pulse has to stop.
    bar.UpdateFill(3);
    EXPECT_FALSE(bar.IsPulsing());
    for (const auto& segment : bar.Segments()) {
        EXPECT_EQ(segment->GetColor(), engine::Color::White());
    }
}

}  // namespace
}  // namespace fendreltest

namespace fendreltest {
namespace {

using namespace fendrel;
using uitest::UiPart;

// One upgrade on sale for the coins the test sets.
class OneUpgrade final : public IGameUpgradeInitializer {
public:
    // Must be set before the price is asked for: UpgradeAvailable and Upgrade use it without a
    // null check.
    const GameUpgradeSettings* settings = nullptr;
    UpgradeData data{"gu_test"};
    int64_t coins = 0;

    // Two separate signals: this one is raised by a purchase, and OnUpdate by a change of the
    // coins.
    engine::Event<const std::string&>& OnUpgrade() override { return _upgraded; }
    engine::Event<>& OnUpdate() override { return _updated; }
    const GameUpgradeSettings* GetSettings(const std::string&) const override { return settings; }
    bool TryGetSettingsByStat(StatId, const GameUpgradeSettings*& found) const override {
        found = settings;
        return true;
    }
    // The interface hands out a writable record from a const method, hence the cast. It is valid
    // because the fixture's object is not const itself.
    UpgradeData* GetUpgradeData(const std::string&) const override { return const_cast<UpgradeData*>(&data); }
    // The level is the one to be bought, not the one owned, and having exactly the price is
    // enough.
    bool UpgradeAvailable(const std::string&, int32_t level) const override {
        return coins >= settings->GetCoinPrice(level, 1, 1);
    }
    // The coins and the level change before the event is raised, so a listener that refreshes
    // itself during the event already reads the new values.
    void Upgrade(const std::string& id, int32_t level) override {
        coins -= settings->GetCoinPrice(level, 1, 1);
        data.Level = level;
        _upgraded.Invoke(id);
    }
    void ResetUpgrades() override {}
    // Raises the update event, unlike a direct write to coins. A direct write is enough before
    // Make, as the button reads the state when it is initialised.
    void SetCoins(int64_t amount) {
        coins = amount;
        _updated.Invoke();
    }

private:
    engine::Event<const std::string&> _upgraded;
    engine::Event<> _updated;
};

class UpgradeButtons : public MetaGameFixture {
protected:
    void SetUp() override {
        // The price is ten times the level: 20 for level 2 and 30 for level 3, which is the last.
        // Three steps match the three step objects that Make creates.
        AddSettings("gu_test", R"({"$type": "GameUpgradeSettings", "_id": "gu_test", "_title": "Firepower",
            "_statReference": "Weapon", "_maxLevel": 3, "_requiredSteps": 3,
            "_priceCoinsProgression": )" +
                                   Linear(10, 0) + R"(, "_upgradeProgression": )" + Linear(1, 0) + "}");
        Open();
        upgrades.settings = Load<GameUpgradeSettings>("gu_test");
    }
    // The button takes its first state from upgrades inside Initialize, so a test that starts from
    // another level, step or balance must set it before calling this.
    GameUpgradeButton& Make() {
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Upgrade", nullptr);
        GameUpgradeButton& button = go.AddComponent<GameUpgradeButton>();
        GameUpgradeButton::Parts parts;
        parts.upgradeSettings = upgrades.settings;
        parts.button = &UiPart<engine::ui::Button>(&go.GetTransform(), "Button");
        parts.canvasGroup = &UiPart<engine::ui::CanvasGroup>(&go.GetTransform(), "Group");
        parts.priceLabel = &UiPart<engine::ui::Text>(&go.GetTransform(), "Price");
        parts.levelLabel = &UiPart<engine::ui::Text>(&go.GetTransform(), "Level");
        parts.stepsView = &uitest::UiObject(&go.GetTransform(), "Steps");
        for (int i = 0; i < 3; ++i) {
            parts.stepsViewActions.emplace_back(&uitest::UiObject(&go.GetTransform(), "Step"));
        }
        button.SetParts(std::move(parts));
        button.Initialize(upgrades, chapters, stats);
        return button;
    }
    // On means both clickable and at full alpha. As its negation holds when just one of them is
    // off, the first test also checks the dimmed alpha of 0.5 by itself.
    static bool On(const GameUpgradeButton& button) {
        return button.GetParts().button->Interactable() && button.GetParts().canvasGroup->Alpha() == 1.0f;
    }

    OneUpgrade upgrades;
    uitest::IncomeStats stats;
    uitest::OneMission chapters;
};

TEST_F(UpgradeButtons, TheButtonIsOnOnlyWhileTheCoinsCoverTheNextLevel) {
    GameUpgradeButton& button = Make();
    // Level 2 costs 20 coins.
    EXPECT_EQ(button.GetParts().priceLabel->GetText(), "20");
    EXPECT_EQ(button.GetParts().levelLabel->GetText(), "Level 1");
    EXPECT_FALSE(On(button));
    EXPECT_EQ(button.GetParts().canvasGroup->Alpha(), 0.5f);
    // One coin short of the price stays off, and the exact 20 switches it on.
    upgrades.SetCoins(19);
    EXPECT_FALSE(On(button));
    upgrades.SetCoins(20);
    EXPECT_TRUE(On(button));
    // Spends the 20 coins and raises the upgrade event, which refreshes the labels with no frame
    // run. Level 3 now costs 30 and nothing is left, so the button is off again.
    button.Upgrade();
    EXPECT_EQ(upgrades.data.Level, 2);
    EXPECT_EQ(button.GetParts().levelLabel->GetText(), "Level 2");
    EXPECT_EQ(button.GetParts().priceLabel->GetText(), "30");
    EXPECT_FALSE(On(button));
}

TEST_F(UpgradeButtons, AtTheLastLevelItShowsMaxAndStaysOff) {
    upgrades.data.Level = 3;
    // Far more than any price, so the level is the one thing that can keep the button off.
    upgrades.coins = 1000000;
    GameUpgradeButton& button = Make();
    EXPECT_EQ(button.GetParts().priceLabel->GetText(), "Max");
    EXPECT_FALSE(On(button));
    // Called directly, past the disabled button, to show that the method itself refuses at the
    // last level.
    button.Upgrade();
    EXPECT_EQ(upgrades.data.Level, 3);
}

TEST_F(UpgradeButtons, TheStepsShowThePurchasesMadeTowardTheLevel) {
    // Two of the three purchases toward the next level are made, so the first two step objects are
    // on and the third is off.
    upgrades.data.Step = 2;
    GameUpgradeButton& button = Make();
    EXPECT_TRUE(button.GetParts().stepsView->ActiveSelf());
    const auto& steps = button.GetParts().stepsViewActions;
    EXPECT_TRUE(steps[0]->ActiveSelf());
    EXPECT_TRUE(steps[1]->ActiveSelf());
    EXPECT_FALSE(steps[2]->ActiveSelf());
}

// ---- daily reward ------------------------------------------------------------------------------

class DailyProgress final : public IDailyRewardManager {
public:
    int32_t completed = 0;
    int32_t claimed = 0;
    // What TryClaim gives back. In the display 0 leads to the hint to play, -1 to the message that
    // all is collected, and the positive 2 to no toast.
    int32_t claimResult = 0;
    std::chrono::system_clock::time_point reset{};
    int resetsAsked = 0;

    engine::Event<>& OnUpdate() override { return _updated; }
    int32_t Completed() const override { return completed; }
    int32_t Claimed() const override { return claimed; }
    std::chrono::system_clock::time_point ResetDateTime() const override { return reset; }
    // The full name is needed because the method hides the type of the same name inside this
    // class. Null is enough here: the display gets its settings through its parts.
    const fendrel::DailyRewardSettings* DailyRewardSettings() const override { return nullptr; }
    void Initialize() override {}
    void Complete(int) override {}
    int32_t TryClaim() override { return claimResult; }
    void UpdateDailyResetTime() override { ++resetsAsked; }
    void Reset() override {}

private:
    engine::Event<> _updated;
};

class Toasts final : public IMessageNotificator {
public:
    std::vector<std::string> shown;
    // Copies the text, since a string_view does not keep its characters alive after the call. The
    // display time is ignored.
    void ShowNotification(std::string_view text, float) override { shown.emplace_back(text); }
};

class DailyView : public MetaGameFixture {
protected:
    void SetUp() override {
        // Boxes are earned at 1, 3 and 5 completions. There is one preview for each of these three
        // entries, in the same order.
        AddSettings("daily", R"({"$type": "DailyRewardSettings", "_lootBoxRewards": [
            {"Key": 1, "Value": "Common"}, {"Key": 3, "Value": "Rare"}, {"Key": 5, "Value": "Epic"}]})");
        Open();
        engine::GameObject& go =
            engine::GameObject::CreateWith<engine::ui::RectTransform>("Daily", nullptr, false);
        display = &go.AddComponent<DailyRewardProgressDisplay>();
        DailyRewardProgressDisplay::Parts parts;
        parts.dailyRewardSettings = Load<DailyRewardSettings>("daily");
        parts.button = &UiPart<engine::ui::Button>(&go.GetTransform(), "Claim");
        auto& bar = UiPart<SegmentProgressBar>(&go.GetTransform(), "Bar");
        SegmentProgressBar::Parts segments;
        for (int i = 0; i < 6; ++i) {
            segments.segments.emplace_back(&UiPart<engine::ui::Image>(&bar.GetTransform(), "Segment"));
        }
        bar.SetParts(std::move(segments));
        parts.segmentProgressBar = &bar;
        parts.rewardsContent = static_cast<engine::ui::RectTransform*>(&go.GetTransform());
        for (int i = 0; i < 3; ++i) {
            parts.dailyRewardPreviews.emplace_back(
                &UiPart<DailyRewardPreview>(&go.GetTransform(), "Preview"));
        }
        parts.timerLabel = &UiPart<engine::ui::Text>(&go.GetTransform(), "Timer");
        display->SetParts(std::move(parts));
        // The fake clock goes in before activation, so the display has its source of time when it
        // first becomes active.
        display->Construct(&clock);
        go.SetActive(true);
    }
    // The index is not checked, so it must stay below the three previews built in SetUp.
    DailyRewardPreview& Preview(size_t i) { return *display->GetParts().dailyRewardPreviews[i].Get(); }
    bool TimerShown() { return display->GetParts().timerLabel->GetGameObject().ActiveSelf(); }

    // A fixed start 1000 hours after the epoch makes the label texts exact. A reset time left at
    // its default lies in the past.
    engine::FakeClock clock{std::chrono::system_clock::time_point{} + 1000h};
    DailyProgress daily;
    Toasts toasts;
    uitest::RecordingUIManager ui;
    DailyRewardProgressDisplay* display = nullptr;
};

TEST_F(DailyView, EarnedBoxesBounceClaimedOnesHideAndNoCountdownRunsWhileBoxesRemain) {
    // Three completions reach the marks at 1 and 3, so two boxes are earned. One is claimed and
    // hides, the second bounces, and the third, due at 5, is visible but still.
    daily.completed = 3;
    daily.claimed = 1;
    display->Initialize(ui, daily, toasts);
    EXPECT_FALSE(Preview(0).GetGameObject().ActiveSelf());
    EXPECT_TRUE(Preview(1).IsBouncing());
    EXPECT_TRUE(Preview(2).GetGameObject().ActiveSelf());
    EXPECT_FALSE(Preview(2).IsBouncing());
    EXPECT_FALSE(TimerShown());
}

TEST_F(DailyView, WithEverythingClaimedTheCountdownShowsTheTimeToTheReset) {
    daily.completed = 5;
    daily.claimed = 3;
    // More than a day ahead on purpose: the label drops the full day and shows 02:03:04.
    daily.reset = clock.UtcNow() + 26h + 3min + 4s;
    display->Initialize(ui, daily, toasts);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Preview(i).GetGameObject().ActiveSelf());
    }
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(display->GetParts().timerLabel->GetText(), "02:03:04");
    EXPECT_EQ(daily.resetsAsked, 1);
    // Every quarter second of real time, also with the game stopped.
    engine::Time::SetTimeScale(0.0f);
    // Frames do not move this clock, so the label changes by exactly the second added here.
    clock.Advance(1s);
    // Sixteen frames pass the refresh at 0.25 s but not the one at 0.5 s, so the counter of reset
    // requests goes from 1 to just 2.
    RunFor(engine, 0.25 + kFrame);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(display->GetParts().timerLabel->GetText(), "02:03:03");
    EXPECT_EQ(daily.resetsAsked, 2);
}

TEST_F(DailyView, AClaimThatGivesNothingSaysWhy) {
    display->Initialize(ui, daily, toasts);
    daily.claimResult = 0;
    display->ClaimReward();
    daily.claimResult = -1;
    display->ClaimReward();
    // A positive result is a successful claim and adds no toast, so three claims leave two
    // messages.
    daily.claimResult = 2;
    display->ClaimReward();
    EXPECT_EQ(toasts.shown,
              (std::vector<std::string>{"Play to get daily reward", "All daily rewards collected!"}));
}

}  // namespace
}  // namespace fendreltest
