// The home board and the flight's top bar in the running game: every control covers the tap point
// the end-to-end scripts use, the daily loop from the claim to the granted box, settings that act
// at once and survive a restart, and the pause pop-up's resume and exit.
#include "tests/play/PlaySupport.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"
#include "game/Scripts/UI/Buttons/ProgressButton.h"
#include "game/Scripts/UI/Buttons/SettingButtons.h"
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardProgressDisplay.h"
#include "game/Scripts/UI/Displays/InventoryItemDisplay.h"
#include "game/Scripts/UI/Displays/LevelDisplay.h"
#include "game/Scripts/UI/GameUpgradeViewSystem/GameUpgradeButton.h"
#include "game/Scripts/UI/MessageNotifications/MessageNotificator.h"
#include "game/Scripts/UI/PauseUI/PauseButton.h"
#include "game/Scripts/UI/PauseUI/PausePopUp.h"
#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"
#include "game/Scripts/UI/PopUps/LootItemPopUp.h"
#include "game/Scripts/UI/PopUps/ProgressPopUp.h"
#include "game/Scripts/UI/Screens/GameplayScreen.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/SettingsUI/SettingsButton.h"
#include "game/Scripts/UI/SettingsUI/SettingsPopUp.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"
#include "game/Scripts/UI/Tutorials/CutoutTutorialView.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"
#include "game/Scripts/Utilities/CustomExtensions.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using playtest::GameRun;
using playtest::TempFolder;

// A screen point of the 1080 x 1920 headless screen, from fractions of it.
engine::Vector2 At(float x, float y) {
    // y is counted from the bottom edge: the tab bar sits at 0.035 and the top bar at 0.955.
    // At(0.50, 0.17) is the point (540, 326.4).
    return {x * 1080.0f, y * 1920.0f};
}

template <class T>
T* FindInScene(GameRun& run, bool includeInactive = true) {
    // Roots are searched in scene order and the first match wins, so with several components of
    // one type the scene's order decides which is returned. Inactive objects count by default,
    // which lets a test find a view that is still hidden.
    for (engine::GameObject* root : run.Engine().ActiveScene()->GetRootGameObjects()) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

fendrel::UIManager& Ui(GameRun& run) {
    fendrel::UIManager* ui = FindInScene<fendrel::UIManager>(run);
    EXPECT_NE(ui, nullptr);
    return *ui;
}

// The component of type T on the object hit at (x, y) or above it.
template <class T>
T* HitAt(float x, float y) {
    // The search climbs from the object the raycast hit, so a label or an icon inside a button
    // still leads to the button. Something else lying over the button takes the hit instead, and
    // the result is then null or another control.
    const engine::ui::RaycastResult hit = engine::ui::EventSystem::Current().Raycast(At(x, y));
    engine::GameObject* object = hit.gameObject.Get();
    return object != nullptr ? object->GetComponentInParent<T>(true) : nullptr;
}

void Tap(GameRun& run, float x, float y) {
    // One frame runs after the tap, so a check that follows a Tap sees the state one frame later.
    // A test that needs the state during a press uses SetPointer instead.
    engine::ui::EventSystem::Current().Tap(At(x, y));
    run.Frame();
}

// A save that has passed the introductory level; from `globalLevel` 2 on, the first level too,
// where the home screen's tutorials are due.
void PassIntroduction(const std::filesystem::path& folder, int globalLevel = 1) {
    // This game lives only inside the helper. It is gone on return, so the caller can start its
    // own game on the same folder and read the progress back from the file.
    GameRun first(folder);
    ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
    auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
    saveLoad.PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
        fendrel::TutorialsManager::GameplayIntroTutorialId);
    saveLoad.PersistentData().ProgressData.GlobalLevel = globalLevel;
    saveLoad.Save();
}

// The number stored under `key` in the save file's text; -1 when it is not there.
long SavedNumber(const std::string& saved, const std::string& key) {
    // The key is looked up with its quotes, so a longer key that merely contains it does not
    // match; the first occurrence in the file is the one used. In "Claimed": 1, the search stops
    // at the colon, skips the space, and strtol reads 1 and ends at the comma.
    const size_t at = saved.find("\"" + key + "\"");
    if (at == std::string::npos) {
        return -1;
    }
    size_t i = saved.find(':', at) + 1;
    while (i < saved.size() && saved[i] == ' ') {
        ++i;
    }
    return std::strtol(saved.c_str() + i, nullptr, 10);
}

bool HomeShown(GameRun& run) {
    // The state is checked first because Ui fails the test when the active scene has no UIManager.
    // While the game is still loading this simply answers false, which makes it fit for polling in
    // RunUntil.
    if (!run.In<fendrel::MainMenuState>()) {
        return false;
    }
    auto* home = dynamic_cast<fendrel::HomeScreen*>(Ui(run).CurrentScreen());
    return home != nullptr && home->GetGameObject().ActiveInHierarchy();
}

template <class T>
T* PopUp(GameRun& run) {
    // Starts as null, so it stays null if no pop-up of this type is active. An active pop-up that
    // does not yet report itself opened also counts as absent, so waiting on this function waits
    // until it is open.
    T* popUp = nullptr;
    Ui(run).TryGetActivePopUp(popUp);
    return popUp != nullptr && popUp->IsOpened() ? popUp : nullptr;
}

// Starts each test on the home screen of a fresh save with the introduction passed. The folder is
// declared before the run, so the game is destroyed first and the folder after it.
class HomeBoard : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the passed introduction the game would go into the gameplay state instead of the
        // main menu, and the wait for the home screen below would fail.
        PassIntroduction(save.Path());
        run = std::make_unique<GameRun>(save.Path());
        ASSERT_TRUE(run->RunUntil([&] { return HomeShown(*run); }));
        run->Frames(30);
    }
    // The data the running game holds in memory. What has reached the disk is checked separately,
    // by reading save.json.
    fendrel::PersistentData& Data() {
        return run->Project().Resolve<fendrel::ISaveLoadService>().PersistentData();
    }

    TempFolder save{"home"};
    std::unique_ptr<GameRun> run;
};

TEST_F(HomeBoard, EveryControlCoversItsTapPoint) {
    EXPECT_NE(HitAt<fendrel::SettingsButton>(0.91f, 0.955f), nullptr);
    EXPECT_NE(HitAt<fendrel::VibrationButton>(0.78f, 0.955f), nullptr);
    EXPECT_NE(HitAt<fendrel::ProgressButton>(0.50f, 0.82f), nullptr);
    auto* claim = HitAt<engine::ui::Button>(0.86f, 0.70f);
    ASSERT_NE(claim, nullptr);
    // Finding some button at the point is not enough: it must be the very one the daily reward
    // display holds.
    EXPECT_EQ(claim, FindInScene<fendrel::DailyRewardProgressDisplay>(*run)->GetParts().button.Get());
    std::vector<fendrel::GameUpgradeButton*> upgrades;
    for (float x : {0.14f, 0.38f, 0.62f, 0.86f}) {
        upgrades.push_back(HitAt<fendrel::GameUpgradeButton>(x, 0.29f));
        EXPECT_NE(upgrades.back(), nullptr) << x;
    }
    // One button stretched over two tap points would pass the null checks, so the neighbours in
    // each pair must be different objects.
    EXPECT_NE(upgrades[0], upgrades[1]);
    EXPECT_NE(upgrades[2], upgrades[3]);
    auto* home = dynamic_cast<fendrel::HomeScreen*>(Ui(*run).CurrentScreen());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(HitAt<engine::ui::Button>(0.50f, 0.17f), home->GetParts().playButton.Get());
    // The tab bar, left to right along the bottom.
    const std::pair<float, const char*> tabs[] = {
        {0.09f, "Shop"}, {0.32f, "Aircraft"}, {0.50f, "Home"}, {0.68f, "Skills"}, {0.91f, "PitStop"}};
    for (const auto& [x, name] : tabs) {
        auto* tab = HitAt<fendrel::TabMenuButton>(x, 0.035f);
        ASSERT_NE(tab, nullptr) << name;
        // The object's name tells the five tabs apart, since they share one component type.
        EXPECT_EQ(tab->GetGameObject().Name(), name);
    }
}

TEST_F(HomeBoard, PlayStartsTheLevelOnThePressBeforeTheFingerLifts) {
    // The press is held rather than tapped: the level has to start while the pointer is still
    // down, within the short limit of 5.
    engine::ui::EventSystem::Current().SetPointer(true, At(0.50f, 0.17f));
    EXPECT_TRUE(run->RunUntil([&] { return run->In<fendrel::GameplayState>(); }, 5));
    // The finger lifts when the gameplay state is already on, at a point where the play button
    // used to be. The release must not take the game out of that state.
    engine::ui::EventSystem::Current().SetPointer(false, At(0.50f, 0.17f));
    run->Frames(2);
    EXPECT_TRUE(run->In<fendrel::GameplayState>());
}

TEST_F(HomeBoard, TheDailyLoopClaimsOpensGrantsAndSaves) {
    // A level finished today earns the first box.
    auto& daily = run->Project().Resolve<fendrel::IDailyRewardManager>();
    daily.Complete(1);
    run->Frames(2);
    Tap(*run, 0.86f, 0.70f);
    ASSERT_TRUE(run->RunUntil([&] { return PopUp<fendrel::LootBoxPopUp>(*run) != nullptr; }, 120));
    fendrel::LootBoxPopUp* box = PopUp<fendrel::LootBoxPopUp>(*run);
    // An opened pop-up does not take taps at once. Tapping before its button is interactable would
    // lose a tap and put the rarity count below out of step.
    ASSERT_TRUE(run->RunUntil([&] { return box->UpgradeButton()->Interactable(); }, 120));
    EXPECT_EQ(HitAt<fendrel::LootBoxPopUp>(0.50f, 0.52f), box);
    // Each of the first four taps raises the rarity by exactly one, from 1 to 4. The fifth tap,
    // after the loop, raises nothing: it switches the button off, and the item pop-up follows.
    for (int tap = 1; tap <= 4; ++tap) {
        Tap(*run, 0.5f, 0.52f);
        EXPECT_EQ(box->Rarity(), tap);
    }
    Tap(*run, 0.5f, 0.52f);
    EXPECT_FALSE(box->UpgradeButton()->Interactable());
    ASSERT_TRUE(run->RunUntil([&] { return PopUp<fendrel::LootItemPopUp>(*run) != nullptr; }, 120));
    fendrel::LootItemPopUp* items = PopUp<fendrel::LootItemPopUp>(*run);
    EXPECT_FALSE(items->Rows().empty());
    EXPECT_EQ(daily.Claimed(), 1);
    // The grant was written: the file already holds the claim.
    EXPECT_EQ(SavedNumber(playtest::ReadFile(save.Path() / "save.json"), "Claimed"), 1);

    run->Frames(80);  // past the close delay
    EXPECT_EQ(HitAt<engine::ui::Button>(0.50f, 0.20f), items->CloseButtons());
    Tap(*run, 0.5f, 0.20f);
    run->Frames(60);
    // One tap on the close button has to clear both pop-ups, the items and the box that led to
    // them. A box left open would cover the claim button tapped next.
    EXPECT_EQ(PopUp<fendrel::LootItemPopUp>(*run), nullptr);
    EXPECT_EQ(PopUp<fendrel::LootBoxPopUp>(*run), nullptr);

    // Nothing more to claim today: the toast says so, at rest at 0.60 of the height.
    Tap(*run, 0.86f, 0.70f);
    run->Frames(30);
    auto& toast = run->Project().Resolve<fendrel::IMessageNotificator>();
    // The project hands out the interface; the cast reaches the concrete class, whose parts show
    // the label and the position.
    auto* notificator = dynamic_cast<fendrel::MessageNotificator*>(&toast);
    ASSERT_NE(notificator, nullptr);
    const auto& parts = notificator->GetParts();
    EXPECT_TRUE(parts.canvasGroup->GetGameObject().ActiveSelf());
    EXPECT_EQ(parts.messageLabel->GetText(), "Play to get daily reward");
    // 0.60 of 1920 is 1152 units. By now the 30 frames have carried the toast to its resting
    // place.
    EXPECT_FLOAT_EQ(parts.rectTransform->AnchoredPosition().y, 0.60f * 1920.0f);
}

TEST_F(HomeBoard, SettingsActAtOnceAndSurviveARestart) {
    auto* vibration = FindInScene<fendrel::VibrationButton>(*run);
    ASSERT_NE(vibration, nullptr);
    EXPECT_TRUE(vibration->GetParts().onState->ActiveSelf());
    Tap(*run, 0.91f, 0.955f);
    ASSERT_TRUE(run->RunUntil([&] { return PopUp<fendrel::SettingsPopUp>(*run) != nullptr; }, 120));
    run->Frames(30);
    // The slider's track starts at 0.30 of the width and is 0.55 wide, so 0.4 of it lies at 0.30 +
    // 0.22 = 0.52. The music slider's 0.9 lies at 0.30 + 0.495 = 0.795. The checks allow 0.05
    // either way.
    Tap(*run, 0.30f + 0.55f * 0.4f, 0.60f);
    EXPECT_NEAR(Data().SettingsData.SFXValue, 0.4f, 0.05f);
    Tap(*run, 0.30f + 0.55f * 0.9f, 0.52f);
    EXPECT_NEAR(Data().SettingsData.MusicValue, 0.9f, 0.05f);
    Tap(*run, 0.75f, 0.44f);
    EXPECT_FALSE(Data().SettingsData.IsVibrationOn);
    // The tap's own frame changes the data; one more frame is given to the switch in the top bar
    // before it is looked at.
    run->Frame();
    // The top bar's switch follows the pop-up.
    EXPECT_TRUE(vibration->GetParts().offState->ActiveSelf());
    Tap(*run, 0.75f, 0.36f);
    EXPECT_TRUE(Data().SettingsData.IsInverseControlOn);
    Tap(*run, 0.50f, 0.26f);
    run->Frames(30);
    EXPECT_EQ(PopUp<fendrel::SettingsPopUp>(*run), nullptr);

    // The first game must be gone before the second opens the same folder. The values checked
    // below can then have come only through the save file. Pointers into the first game, such as
    // vibration, are dead from here on.
    run.reset();
    GameRun second(save.Path());
    ASSERT_TRUE(second.RunUntil([&] { return HomeShown(second); }));
    const auto& settings =
        second.Project().Resolve<fendrel::ISaveLoadService>().PersistentData().SettingsData;
    EXPECT_NEAR(settings.SFXValue, 0.4f, 0.05f);
    EXPECT_NEAR(settings.MusicValue, 0.9f, 0.05f);
    EXPECT_FALSE(settings.IsVibrationOn);
    EXPECT_TRUE(settings.IsInverseControlOn);
}

// The mixer's level of a channel, in dB.
float Volume(const char* channel) {
    // A channel the mixer does not know fails the test with the channel's name, and the caller
    // gets 0.
    float db = 0.0f;
    EXPECT_TRUE(engine::AudioSystem::Get().Mixer().GetFloat(channel, db)) << channel;
    return db;
}

TEST_F(HomeBoard, TheMuteSwitchesSilenceAtOnceAndTheCloseSavesThem) {
    Tap(*run, 0.91f, 0.955f);
    ASSERT_TRUE(run->RunUntil([&] { return PopUp<fendrel::SettingsPopUp>(*run) != nullptr; }, 120));
    run->Frames(30);
    EXPECT_NE(HitAt<fendrel::SfxButton>(0.19f, 0.60f), nullptr);
    EXPECT_NE(HitAt<fendrel::MusicButton>(0.19f, 0.52f), nullptr);
    // The channel has to be audible first, or the check for silence after the tap would prove
    // nothing.
    ASSERT_GT(Volume(fendrel::AudioSettingsChanger::SFX_VOLUME), fendrel::AudioSettingsChanger::kSilenceDb);
    const std::string before = playtest::ReadFile(save.Path() / "save.json");

    Tap(*run, 0.19f, 0.60f);
    EXPECT_FALSE(Data().SettingsData.IsSFXOn);
    EXPECT_FLOAT_EQ(Volume(fendrel::AudioSettingsChanger::SFX_VOLUME),
                    fendrel::AudioSettingsChanger::kSilenceDb);
    // Muting the effects must leave the music audible, which shows that the two switches drive
    // separate channels.
    EXPECT_GT(Volume(fendrel::AudioSettingsChanger::MUSIC_VOLUME), fendrel::AudioSettingsChanger::kSilenceDb);
    Tap(*run, 0.19f, 0.52f);
    EXPECT_FALSE(Data().SettingsData.IsMusicOn);
    EXPECT_FLOAT_EQ(Volume(fendrel::AudioSettingsChanger::MUSIC_VOLUME),
                    fendrel::AudioSettingsChanger::kSilenceDb);
    // The file changes only when the pop-up closes.
    EXPECT_EQ(playtest::ReadFile(save.Path() / "save.json"), before);
    // This tap closes the pop-up, and the close is what writes the file. The same point closes the
    // settings in the restart test.
    Tap(*run, 0.50f, 0.26f);
    run->Frames(30);
    EXPECT_EQ(PopUp<fendrel::SettingsPopUp>(*run), nullptr);
    const std::string saved = playtest::ReadFile(save.Path() / "save.json");
    // The search is for the exact text, with one space after the colon, so a change in how the
    // file is laid out breaks this check as well as a wrong value does.
    EXPECT_NE(saved.find("\"IsSFXOn\": false"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"IsMusicOn\": false"), std::string::npos) << saved;

    // After a restart the game starts muted, and the pause pop-up's switches show it.
    run.reset();
    GameRun second(save.Path());
    ASSERT_TRUE(second.RunUntil([&] { return HomeShown(second); }));
    // Read on the home screen, before any settings pop-up has been opened in this run: the saved
    // mute must reach the mixer during start-up.
    EXPECT_FLOAT_EQ(Volume(fendrel::AudioSettingsChanger::MUSIC_VOLUME),
                    fendrel::AudioSettingsChanger::kSilenceDb);
    second.Frames(30);
    // The press is held until the level has started, then released. The pause button exists in the
    // flight, so the test has to get there before it can open the pause pop-up.
    engine::ui::EventSystem::Current().SetPointer(true, At(0.50f, 0.17f));
    ASSERT_TRUE(second.RunUntil([&] { return second.In<fendrel::GameplayState>(); }, 30));
    engine::ui::EventSystem::Current().SetPointer(false, At(0.50f, 0.17f));
    second.Frames(30);
    Tap(second, 0.08f, 0.955f);
    ASSERT_TRUE(second.RunUntil([&] { return PopUp<fendrel::PausePopUp>(second) != nullptr; }, 120));
    second.Frames(30);
    // The two switches have different types, so both are cast to the common base to fit one list.
    // A missed hit stays null through the cast and is caught by the assertion. The pause pop-up
    // has them at the same points as the settings pop-up.
    for (auto* muted : {static_cast<engine::Component*>(HitAt<fendrel::SfxButton>(0.19f, 0.60f)),
                        static_cast<engine::Component*>(HitAt<fendrel::MusicButton>(0.19f, 0.52f))}) {
        ASSERT_NE(muted, nullptr);
        bool crossed = false;
        for (const engine::Transform* child : muted->GetTransform().Children()) {
            // The muted look is an active child named "Muted"; finding one that is switched off
            // does not count.
            crossed =
                crossed || (child->GetGameObject().Name() == "Muted" && child->GetGameObject().ActiveSelf());
        }
        EXPECT_TRUE(crossed) << muted->GetGameObject().Name();
    }
}

TEST_F(HomeBoard, TheProgressPopUpListsTheChapter) {
    Tap(*run, 0.50f, 0.82f);
    ASSERT_TRUE(run->RunUntil([&] { return PopUp<fendrel::ProgressPopUp>(*run) != nullptr; }, 120));
    // The save stands at global level 1, and the list must hold a view for each of that chapter's
    // 8 missions.
    EXPECT_EQ(PopUp<fendrel::ProgressPopUp>(*run)->MissionViews().size(), 8u);
}

// The shown counter of the slot's item.
fendrel::InventoryItemDisplay* CounterOf(GameRun& run, const fendrel::InventorySlot& slot) {
    // Several items have counters of the same type, so the first one found may belong to another
    // item. They are gathered root by root and matched by the item they show.
    for (engine::GameObject* root : run.Engine().ActiveScene()->GetRootGameObjects()) {
        std::vector<fendrel::InventoryItemDisplay*> counters;
        root->GetComponentsInChildren(counters);
        for (auto* counter : counters) {
            if (counter->GetParts().inventoryItem == slot.InventoryItem()) {
                return counter;
            }
        }
    }
    return nullptr;
}

TEST_F(HomeBoard, ASecondCoinChangeRestartsTheCountPunchFromItsEnd) {
    // The coins are the first slot of the inventory. It is held by reference, so AddAmount changes
    // the game's own slot and the counter reacts to it.
    fendrel::InventorySlot& coins = run->Project().Resolve<fendrel::IInventory>().GetAllSlots()[0];
    fendrel::InventoryItemDisplay* counter = CounterOf(*run, coins);
    ASSERT_NE(counter, nullptr);
    const engine::Transform& label = counter->GetParts().countLabel->GetTransform();
    const engine::Vector3 rest(1, 1, 1);
    coins.AddAmount(5);
    run->Frames(3);
    EXPECT_NE(label.LocalScale(), rest);  // halfway through the punch
    // The running punch ends at once, so the next one starts from the rest scale and ends there:
    // a punch started from a swollen label would leave it swollen.
    coins.AddAmount(5);
    // No frame runs between AddAmount and this check, so the old punch has to be finished inside
    // the call itself, with the scale already back at rest.
    EXPECT_EQ(label.LocalScale(), rest);
    run->Frames(3);
    EXPECT_NE(label.LocalScale(), rest);
    // With the 3 frames above, 18 have passed since the second change, enough for the punch to
    // end. The label must be exactly at the rest scale, not merely near it.
    run->Frames(15);
    EXPECT_EQ(label.LocalScale(), rest);
    EXPECT_EQ(counter->GetParts().countLabel->GetText(),
              fendrel::CustomExtensions::CurrencyPrettyString(coins.CurrentAmount()));
}

TEST(OddSave, LoadsWithSaneValuesAndNeverCrashes) {
    TempFolder save("odd");
    PassIntroduction(save.Path());
    {
        // The block ends the first game before the second one starts, so the odd values take the
        // way through the file and are not just left over in memory.
        GameRun first(save.Path());
        ASSERT_TRUE(first.RunUntil([&] { return HomeShown(first); }));
        fendrel::PersistentData& data = first.Project().Resolve<fendrel::ISaveLoadService>().PersistentData();
        // A volume belongs between 0 and 1, so 7 is far outside; the second game must bring it
        // back into the range checked below. The counts of 99 go far beyond a day's rewards in the
        // same way.
        data.SettingsData.SFXValue = 7.0f;
        data.DailyRewardData.Claimed = 99;
        data.DailyRewardData.Completed = 99;
        first.Project().Resolve<fendrel::IInventory>().GetAllSlots()[0].AddAmount(
            std::numeric_limits<int64_t>::max());
        first.Project().Resolve<fendrel::ISaveLoadService>().Save();
    }
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return HomeShown(run); }));
    run.Frames(30);
    // Claiming with the odd counts must neither crash nor block the UI: the settings pop-up still
    // has to open after it.
    Tap(run, 0.86f, 0.70f);  // everything of the day is claimed
    run.Frames(10);
    Tap(run, 0.91f, 0.955f);
    ASSERT_TRUE(run.RunUntil([&] { return PopUp<fendrel::SettingsPopUp>(run) != nullptr; }, 120));
    run.Frames(30);
    const fendrel::SettingsData& settings =
        run.Project().Resolve<fendrel::ISaveLoadService>().PersistentData().SettingsData;
    EXPECT_GE(settings.SFXValue, 0.0f);
    EXPECT_LE(settings.SFXValue, 1.0f);
    // The largest coin amount reads in the short form, and buys the first upgrade.
    auto* counter = FindInScene<fendrel::InventoryItemDisplay>(run);
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->GetParts().countLabel->GetText().empty());
    auto* upgrade = FindInScene<fendrel::GameUpgradeButton>(run);
    ASSERT_NE(upgrade, nullptr);
    // The button can be pressed only if the loaded amount still pays for the upgrade, so an amount
    // lost or turned negative on the way would show here.
    EXPECT_TRUE(upgrade->GetParts().button->Interactable());
}

TEST(TopBar, PauseResumesWithASaveAndExitsWithout) {
    TempFolder save("pause");
    // The folder is new and the introduction is not passed, so the game goes straight into the
    // flight and the level label reads "Tutorial".
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }));
    run.Frames(30);
    auto* gameplay = dynamic_cast<fendrel::GameplayScreen*>(Ui(run).CurrentScreen());
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->GetLevelDisplay()->Label()->GetText(), "Tutorial");
    EXPECT_NE(gameplay->CoinsItemDisplay(), nullptr);
    EXPECT_NE(HitAt<fendrel::PauseButton>(0.08f, 0.955f), nullptr);

    Tap(run, 0.08f, 0.955f);
    ASSERT_TRUE(run.RunUntil([&] { return PopUp<fendrel::PausePopUp>(run) != nullptr; }, 120));
    // Opening the pause pop-up leaves the time scale at 1, so nothing may rely on the scale to
    // tell that the game is paused.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    run.Frames(30);
    // A new folder may have no save yet. A default time then stands for the missing file, and the
    // time of a file written by the resume differs from it.
    const auto saved = std::filesystem::exists(save.Path() / "save.json")
                           ? std::filesystem::last_write_time(save.Path() / "save.json")
                           : std::filesystem::file_time_type{};
    Tap(run, 0.50f, 0.26f);
    run.Frames(30);
    EXPECT_EQ(PopUp<fendrel::PausePopUp>(run), nullptr);
    ASSERT_TRUE(std::filesystem::exists(save.Path() / "save.json"));
    EXPECT_NE(std::filesystem::last_write_time(save.Path() / "save.json"), saved);

    Tap(run, 0.08f, 0.955f);
    ASSERT_TRUE(run.RunUntil([&] { return PopUp<fendrel::PausePopUp>(run) != nullptr; }, 120));
    run.Frames(30);
    // Both the text and the write time are kept. The text alone would miss a save that wrote the
    // same content again.
    const std::string before = playtest::ReadFile(save.Path() / "save.json");
    const auto written = std::filesystem::last_write_time(save.Path() / "save.json");
    // The game is in the gameplay state both before and after the exit, so the state alone would
    // end the wait at once. The reference turns false when the old screen is destroyed, and that
    // marks the reload.
    const engine::Ref<fendrel::GameplayScreen> firstScreen(gameplay);
    Tap(run, 0.50f, 0.18f);
    // The game scene comes again, with the level not counted, and the introduction still ahead.
    ASSERT_TRUE(run.RunUntil([&] { return !firstScreen && run.In<fendrel::GameplayState>(); }, 600));
    EXPECT_EQ(std::filesystem::last_write_time(save.Path() / "save.json"), written);
    EXPECT_EQ(playtest::ReadFile(save.Path() / "save.json"), before);
    // Leaving through the pause pop-up must not be reported as a finished level either.
    EXPECT_EQ(playtest::ReadFile(save.Path() / "analytics.jsonl").find("level_finished"), std::string::npos);
}

// The toast sits on the project context: a reload of the game scene neither cuts it short nor
// restarts it.
TEST(Toast, RunsOnAcrossAGameReload) {
    TempFolder save("toast");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }));
    run.Frames(30);
    auto* notificator =
        dynamic_cast<fendrel::MessageNotificator*>(&run.Project().Resolve<fendrel::IMessageNotificator>());
    ASSERT_NE(notificator, nullptr);
    // Turns false if the notificator is destroyed. It is asserted after the reload, before parts
    // is read, because parts refers into that object.
    const engine::Ref<fendrel::MessageNotificator> toast(notificator);
    const auto& parts = notificator->GetParts();
    auto* gameplay = dynamic_cast<fendrel::GameplayScreen*>(Ui(run).CurrentScreen());
    ASSERT_NE(gameplay, nullptr);
    const engine::Ref<fendrel::GameplayScreen> firstScreen(gameplay);

    // 20 seconds is long enough to span the pause, the exit and the reload, so a toast that is
    // gone afterwards was cut short and did not simply run out.
    notificator->ShowNotification("across the reload", 20.0f);
    run.Frames(30);  // risen and fully shown
    const float atRest = parts.rectTransform->AnchoredPosition().y;
    Tap(run, 0.08f, 0.955f);
    ASSERT_TRUE(run.RunUntil([&] { return PopUp<fendrel::PausePopUp>(run) != nullptr; }, 120));
    run.Frames(30);
    Tap(run, 0.50f, 0.18f);  // EXIT reloads the game scene
    ASSERT_TRUE(run.RunUntil([&] { return !firstScreen && run.In<fendrel::GameplayState>(); }, 600));
    run.Frames(2);

    ASSERT_TRUE(toast);
    // The same object must still be registered; a new notificator showing the same text would not
    // do.
    EXPECT_EQ(&run.Project().Resolve<fendrel::IMessageNotificator>(), notificator);
    EXPECT_TRUE(parts.canvasGroup->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(parts.messageLabel->GetText(), "across the reload");
    EXPECT_NEAR(parts.canvasGroup->Alpha(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(parts.rectTransform->AnchoredPosition().y, atRest);
    // It still ends on its own time.
    EXPECT_TRUE(run.RunUntil([&] { return !parts.canvasGroup->GetGameObject().ActiveSelf(); }, 60 * 21));
}

// The saved record with the id; null when none.
template <class List>
const typename List::value_type* Record(const List& list, const std::string& id) {
    // The pointer leads into the list itself, so it is good only until the list changes.
    for (const auto& record : list) {
        if (record.Id == id) {
            return &record;
        }
    }
    return nullptr;
}

// Past the first level the home screen's tutorials run one after the other, each tapped where the
// first-session script taps, and leave the UI as free as they found it.
class HomeTutorials : public ::testing::Test {
protected:
    void SetUp() override {
        // Global level 2 is what makes the home tutorials due; with the default of 1 the overlay
        // would have nothing to point at and TapHole would time out.
        PassIntroduction(save.Path(), 2);
        run = std::make_unique<GameRun>(save.Path());
        ASSERT_TRUE(run->RunUntil([&] { return HomeShown(*run); }));
        blocker = dynamic_cast<fendrel::UIBlocker*>(&run->Project().Resolve<fendrel::IUIBlocker>());
        ASSERT_NE(blocker, nullptr);
    }
    fendrel::PersistentData& Data() {
        return run->Project().Resolve<fendrel::ISaveLoadService>().PersistentData();
    }
    // Looked up afresh on each call, inactive objects included, so the overlay is found even when
    // hidden. The last test step needs that to check that it is switched off.
    fendrel::CutoutTutorialView* Overlay() { return FindInScene<fendrel::CutoutTutorialView>(*run); }
    // Waits for the overlay to point at something and the UI to be free, then taps there.
    void TapHole(float x, float y) {
        // Both conditions are needed: a target alone may appear while the UI is still blocked, and
        // a tap made then would be lost.
        ASSERT_TRUE(
            run->RunUntil([&] { return Overlay()->Target() != nullptr && blocker->BlockState() == 0; }, 600))
            << x << " " << y;
        run->Frames(20);
        // The topmost button at the point must be the overlay's own, not the control beneath it.
        // This also proves that the hole lies where the script taps.
        ASSERT_EQ(HitAt<engine::ui::Button>(x, y), Overlay()->TapButton()) << x << " " << y;
        Tap(*run, x, y);
    }

    TempFolder save{"home_tutorials"};
    std::unique_ptr<GameRun> run;
    fendrel::UIBlocker* blocker = nullptr;
};

TEST_F(HomeTutorials, RunInTheirOrderAndLeaveTheUiFree) {
    // A reference to the game's own list, not a copy, so the later checks see each id as it is
    // added.
    const std::vector<std::string>& passed = Data().TutorialProgressData.PassedTutorialIds;
    TapHole(0.86f, 0.70f);
    ASSERT_TRUE(run->RunUntil(
        [&] {
            // The box's button may be interactable while the tutorial still blocks the UI, so the
            // blocker is asked as well.
            auto* box = PopUp<fendrel::LootBoxPopUp>(*run);
            return box != nullptr && box->UpgradeButton()->Interactable() && blocker->BlockState() == 0;
        },
        300));
    // Four taps raise the rarity and the fifth opens the box, as in the daily loop test. The
    // overlay no longer leads here, so these are plain taps with a pause of 10 frames.
    for (int tap = 0; tap < 5; ++tap) {
        Tap(*run, 0.50f, 0.52f);
        run->Frames(10);
    }
    ASSERT_TRUE(run->RunUntil([&] { return PopUp<fendrel::LootItemPopUp>(*run) != nullptr; }, 300));
    // The close button answers only after a delay, so the tap waits 90 frames.
    run->Frames(90);
    Tap(*run, 0.50f, 0.20f);
    run->Frames(30);
    EXPECT_EQ(PopUp<fendrel::LootItemPopUp>(*run), nullptr);
    EXPECT_EQ(passed, (std::vector<std::string>{fendrel::TutorialsManager::GameplayIntroTutorialId,
                                                "daily_reward_tutorial"}));
    EXPECT_EQ(Data().DailyRewardData.Claimed, 1);

    // The aircraft tab, Pipit's tile, its upgrade, EQUIP, home.
    for (const auto& [x, y] : {std::pair{0.32f, 0.035f}, std::pair{0.25f, 0.70f}, std::pair{0.30f, 0.20f},
                               std::pair{0.70f, 0.20f}, std::pair{0.50f, 0.035f}}) {
        TapHole(x, y);
    }
    ASSERT_TRUE(run->RunUntil([&] { return HomeShown(*run); }, 300));
    EXPECT_EQ(passed.size(), 3u);
    EXPECT_EQ(passed.back(), "plane_upgrade_tutorial");
    const fendrel::AircraftData* pipit = Record(Data().AircraftDatas.AircraftDataList, "plane_pipit");
    ASSERT_NE(pipit, nullptr);
    // One upgrade was bought, so the aircraft stands at level 2. The equip step is checked apart
    // from it, since either could fail alone.
    EXPECT_EQ(pipit->Level, 2);
    EXPECT_TRUE(pipit->IsEquipped);

    // The skill tab, Tailwind's tile, its upgrade, home.
    for (const auto& [x, y] : {std::pair{0.68f, 0.035f}, std::pair{0.25f, 0.70f}, std::pair{0.50f, 0.20f},
                               std::pair{0.50f, 0.035f}}) {
        TapHole(x, y);
    }
    ASSERT_TRUE(run->RunUntil([&] { return HomeShown(*run); }, 300));
    run->Frames(60);
    // The whole list is compared, so a tutorial recorded twice, skipped or out of order fails
    // here.
    EXPECT_EQ(passed, (std::vector<std::string>{fendrel::TutorialsManager::GameplayIntroTutorialId,
                                                "daily_reward_tutorial", "plane_upgrade_tutorial",
                                                "skill_upgrade_tutorial"}));
    const fendrel::SkillData* tailwind = Record(Data().SkillDatas.SkillDataList, "skill_tailwind");
    ASSERT_NE(tailwind, nullptr);
    EXPECT_EQ(tailwind->Level, 2);
    EXPECT_FALSE(Overlay()->GetGameObject().ActiveSelf());
    // A block count left above 0 would mean that a tutorial blocked the UI without freeing it
    // again.
    EXPECT_EQ(blocker->BlockState(), 0);
    // Nothing is left pointing: Play answers.
    EXPECT_EQ(HitAt<engine::ui::Button>(0.50f, 0.17f),
              dynamic_cast<fendrel::HomeScreen*>(Ui(*run).CurrentScreen())->GetParts().playButton.Get());
}

}  // namespace
