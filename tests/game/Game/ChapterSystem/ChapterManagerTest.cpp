/*
 * Plays wins and retries through the chapter manager and checks how the level, mission and chapter
 * counters move, which events report it, and what a new mission brings with it: cleared coins,
 * upgrades back at level 1, another sky. The fixture writes its settings as JSON, opens them, and
 * builds the upgrade and loot services that the manager is constructed with. Each test creates the
 * manager itself, so it can edit the saved progress before or after that point. The counters live
 * in the save data, which the tests read and write directly. A final test covers the game mode
 * selector on its own.
 */
#include "tests/game/Game/GameUpgradeSystem/GameUpgradeTestContent.h"
#include "tests/game/Support/MetaGameFixture.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/Scripts/Data/UpgradingData/UpgradesData.h"
#include "game/Scripts/Game/ChapterSystem/ChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/ChapterSettings.h"
#include "game/Scripts/Game/GameModeSystem/GameModeSelector.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeInitializer.h"
#include "game/Scripts/Game/LootSystem/LootManager.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <gmock/gmock.h>

namespace fendreltest {
namespace {

using fendrel::ChapterManager;
using fendrel::ChapterSettings;
using fendrel::GameUpgradeInitializer;
using fendrel::GameUpgradeSettings;
using fendrel::LootManager;
using fendrel::MissionSettings;
using fendrel::ProgressData;

// The title and colour are pasted in unescaped, so they must not contain quotes. Horizon and
// bottom stay black, which leaves the top colour as the sole source of the ambient light.
std::string MissionJson(const std::string& title, const std::string& top) {
    return R"({"$type": "MissionSettings", "_title": ")" + title +
           R"(", "_skybox": {"$type": "SkyboxMaterial", "_TopColor": ")" + top +
           R"(", "_HorizonColor": "#000000", "_BottomColor": "#000000"},
              "_rewards": [{"Item": "item_gem", "Rarity": "Common", "Amount": 10}]})";
}

// Missions count from 1, so "c1" with three gives c1m1 to c1m3. Odd missions get a red top and
// even ones a green top, which lets a test tell neighbouring missions apart by the light.
std::string ChapterJson(const std::string& name, int missions) {
    std::string json = R"({"$type": "ChapterSettings", "_missionSettings": [)";
    for (int m = 1; m <= missions; ++m) {
        json +=
            (m > 1 ? ", " : "") + MissionJson(name + "m" + std::to_string(m), m % 2 ? "#FF0000" : "#00FF00");
    }
    return json + "]}";
}

// Chapter 1 with three missions, chapter 2 with two; the real game upgrades and loot manager stand
// beside the manager, so a new mission's coin clearing and upgrade reset are seen where they land.
class Chapters : public MetaGameFixture {
protected:
    Chapters() {
        AddSettings("chapter1", ChapterJson("c1", 3));
        AddSettings("chapter2", ChapterJson("c2", 2));
        AddSettings("weapon", UpgradeJson({.id = "weapon"}));
        // Comes after the settings are added and before the first Load below.
        Open();
        upgrades = &Make<GameUpgradeInitializer>([&](GameUpgradeInitializer& g) {
            g.SetGameUpgradeSettings({Load<GameUpgradeSettings>("weapon")});
            g.Construct(save, *inventory);
        });
        loot = &Make<LootManager>([&](LootManager& l) {
            l.SetCoinItem(Item("item_coin"));
            l.Construct(save, *inventory);
        });
    }
    // Kept out of the constructor so that a test can first set the progress the manager will start
    // from.
    ChapterManager& Create() {
        return Make<ChapterManager>([&](ChapterManager& c) {
            c.SetChapterSettings({Load<ChapterSettings>("chapter1"), Load<ChapterSettings>("chapter2")});
            c.Construct(save, *upgrades, *loot);
        });
    }
    // Returns a reference into the save data, so a test that assigns through it changes what the
    // manager reads.
    ProgressData& Progress() { return Data().ProgressData; }
    bool IntroPassed() {
        const auto& ids = Data().TutorialProgressData.PassedTutorialIds;
        return std::find(ids.begin(), ids.end(), fendrel::TutorialsManager::GameplayIntroTutorialId) !=
               ids.end();
    }
    int WeaponLevel() { return upgrades->GetUpgradeData("weapon")->Level; }

    GameUpgradeInitializer* upgrades = nullptr;
    LootManager* loot = nullptr;
};

// Bundles the five counters so that one comparison covers them and a failure prints them with
// labels. The braces in the tests fill the fields by position, so the order here must match them.
struct Counters {
    int global, mission, chapter, chapterLevel, missionLevel;
    friend bool operator==(const Counters&, const Counters&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Counters& c) {
        return out << "G" << c.global << " M" << c.mission << " C" << c.chapter << " CL" << c.chapterLevel
                   << " ML" << c.missionLevel;
    }
};

// A win is IncrementLevel followed by IncrementMission; a retry is IncrementLevel alone.
enum class Outcome { Win, Retry };

struct Step {
    Outcome outcome;
    Counters after;
    bool newMission;  // coins cleared and game upgrades reset
};

TEST_F(Chapters, WinsAndRetriesAdvanceTheCountersInOrder) {
    ChapterManager& chapters = Create();
    // The steps build on each other, starting from counters that are all 1. In the third, {2, 2,
    // 1, 2, 2} first gains a level, and the new mission then puts the mission level back to 1,
    // giving {3, 3, 1, 3, 1}. In the fourth the mission would pass chapter 1's three, so it
    // returns to 1 and the chapter becomes 2 with its own level at 1.
    const std::vector<Step> steps = {
        {Outcome::Win, {1, 2, 1, 1, 1}, true},  // the introductory level: only the mission moves
        {Outcome::Retry, {2, 2, 1, 2, 2}, false}, {Outcome::Win, {3, 3, 1, 3, 1}, true},
        {Outcome::Win, {4, 1, 2, 1, 1}, true},  // the last of chapter 1's three missions
        {Outcome::Retry, {5, 1, 2, 2, 2}, false}, {Outcome::Win, {6, 2, 2, 3, 1}, true},
        {Outcome::Win, {7, 1, 3, 1, 1}, true},  // the last of chapter 2's two missions
        {Outcome::Win, {8, 2, 3, 2, 1}, true},  // chapter 3 reuses chapter 2's settings
        {Outcome::Win, {9, 1, 4, 1, 1}, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Coins and a raised weapon level are put in place before each step, so that a clearing or
        // reset has something to remove.
        Slot("item_coin").AddAmount(50);
        upgrades->GetUpgradeData("weapon")->Level = 3;
        // The level has to go first: in the first step this call marks the introduction as passed,
        // and IncrementMission does nothing until that is done.
        chapters.IncrementLevel();
        if (step.outcome == Outcome::Win) {
            chapters.IncrementMission();
        }
        const ProgressData& p = Progress();
        EXPECT_EQ((Counters{p.GlobalLevel, p.Mission, p.Chapter, p.ChapterLevel, p.MissionLevel}), step.after)
            << "step " << i;
        // Compares two truth values, so a retry that cleared the coins fails just as a win that
        // kept them does.
        EXPECT_EQ(Slot("item_coin").CurrentAmount() == 0, step.newMission) << "step " << i;
        EXPECT_EQ(WeaponLevel() == 1, step.newMission) << "step " << i;
        // A retry leaves its coins behind; clearing them lets the next step start from 50 again.
        Slot("item_coin").Clear();
    }
    EXPECT_TRUE(IntroPassed());
    // Nine calls to IncrementLevel must leave the introduction's id in the list once, not once per
    // call.
    EXPECT_EQ(Data().TutorialProgressData.PassedTutorialIds.size(), 1u);
}

TEST_F(Chapters, RetryingTheIntroductoryLevelOnlyMarksItPassed) {
    ChapterManager& chapters = Create();
    // One counter serves both events, so the zero below covers level and mission changes alike.
    int events = 0;
    engine::Subscription a = chapters.OnLevelChanged().Subscribe([&] { ++events; });
    engine::Subscription b = chapters.OnMissionChanged().Subscribe([&] { ++events; });
    chapters.IncrementLevel();
    EXPECT_TRUE(IntroPassed());
    const ProgressData& p = Progress();
    EXPECT_EQ((Counters{p.GlobalLevel, p.Mission, p.Chapter, p.ChapterLevel, p.MissionLevel}),
              (Counters{1, 1, 1, 1, 1}));
    EXPECT_EQ(events, 0);
    chapters.IncrementLevel();  // now passed: the counters move
    EXPECT_EQ(Progress().GlobalLevel, 2);
    // The one event is the level's, as a retry leaves the mission where it was.
    EXPECT_EQ(events, 1);
}

TEST_F(Chapters, NoMissionMovesBeforeTheIntroductionIsPassed) {
    ChapterManager& chapters = Create();
    Slot("item_coin").AddAmount(50);
    chapters.IncrementMission();
    EXPECT_EQ(Progress().Mission, 1);
    // The refused mission must also leave the coins alone, since clearing them belongs to a new
    // mission.
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 50);
}

TEST_F(Chapters, TheLastMissionRaisesMissionChangedBeforeChapterChanged) {
    ChapterManager& chapters = Create();
    // This and the mission below are written after the manager exists, so the test relies on it
    // reading the save at the time of each call.
    Data().TutorialProgressData.PassedTutorialIds.push_back(
        fendrel::TutorialsManager::GameplayIntroTutorialId);
    Progress().Mission = 3;
    std::vector<std::string> events;
    engine::Subscription a = chapters.OnLevelChanged().Subscribe([&] { events.push_back("level"); });
    engine::Subscription b = chapters.OnMissionChanged().Subscribe([&] { events.push_back("mission"); });
    engine::Subscription c = chapters.OnChapterChanged().Subscribe([&] { events.push_back("chapter"); });
    chapters.IncrementLevel();
    chapters.IncrementMission();
    // The level event comes from the first call, and the other two come from the second, which
    // leaves the third and last mission of chapter 1.
    EXPECT_EQ(events, (std::vector<std::string>{"level", "mission", "chapter"}));
    EXPECT_EQ(chapters.CurrentChapterNumber(), 2);
    EXPECT_EQ(chapters.CurrentMissionNumber(), 1);
}

TEST_F(Chapters, ChapterAndMissionLookUpsClampToTheAuthoredOnes) {
    ChapterManager& chapters = Create();
    const ChapterSettings* first = Load<ChapterSettings>("chapter1");
    const ChapterSettings* second = Load<ChapterSettings>("chapter2");
    // Numbers start at 1 and the lists at 0. Chapter 5 falls back to the last of the two, while 0
    // and -3 go to the first. Pointers are compared, so Load must return the same object each
    // time.
    EXPECT_EQ(chapters.GetChapterSetting(1), first);
    EXPECT_EQ(chapters.GetChapterSetting(2), second);
    EXPECT_EQ(chapters.GetChapterSetting(5), second);
    EXPECT_EQ(chapters.GetChapterSetting(0), first);  // only a debug edit writes these
    EXPECT_EQ(chapters.GetChapterSetting(-3), first);
    EXPECT_EQ(chapters.CurrentChapterSetting(), first);
    EXPECT_EQ(chapters.GetMissionSettings(0), first->Missions()[0]);
    EXPECT_EQ(chapters.GetMissionSettings(2), first->Missions()[1]);
    EXPECT_EQ(chapters.GetMissionSettings(9), first->Missions()[2]);
    // Mission look-ups go through the current chapter: 7 is held to the second, whose mission 2
    // sits at index 1.
    Progress().Chapter = 7;
    EXPECT_EQ(chapters.GetMissionSettings(2), second->Missions()[1]);
}

TEST_F(Chapters, TheCurrentMissionsSkyIsAppliedWithItsAmbientLight) {
    // Set before the manager is created, so the first sky must come from the saved mission and not
    // from mission 1.
    Progress().Mission = 2;
    ChapterManager& chapters = Create();
    const MissionSettings* mission = Load<ChapterSettings>("chapter1")->Missions()[1];
    EXPECT_EQ(engine::RenderSettings::Skybox(), mission->Skybox()->Material());
    // The ambient light is the mean of the green top and the two black colours.
    EXPECT_NEAR(engine::RenderSettings::AmbientLight().g, 1.0f / 3.0f, 1e-5f);

    Progress().Mission = 3;
    // A direct write to the counter raises no event, so the sky is refreshed by an explicit call.
    // Mission 3 is odd, hence the red channel below.
    chapters.UpdateSkybox();
    EXPECT_EQ(engine::RenderSettings::Skybox(),
              Load<ChapterSettings>("chapter1")->Missions()[2]->Skybox()->Material());
    EXPECT_NEAR(engine::RenderSettings::AmbientLight().r, 1.0f / 3.0f, 1e-5f);
}

TEST_F(Chapters, SetMissionResetsUpgradesAndTheSkyButKeepsCoinsAndLevels) {
    ChapterManager& chapters = Create();
    Slot("item_coin").AddAmount(40);
    upgrades->GetUpgradeData("weapon")->Level = 4;
    Progress().MissionLevel = 3;
    int missionEvents = 0;
    engine::Subscription counted = chapters.OnMissionChanged().Subscribe([&] { ++missionEvents; });
    // Unlike a mission that is won, a mission set directly leaves the 40 coins and the mission
    // level of 3 untouched; only the weapon falls from 4 to 1.
    chapters.SetMission(3);
    EXPECT_EQ(Progress().Mission, 3);
    EXPECT_EQ(WeaponLevel(), 1);
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 40);
    EXPECT_EQ(Progress().MissionLevel, 3);
    EXPECT_EQ(missionEvents, 1);
    EXPECT_EQ(engine::RenderSettings::Skybox(),
              Load<ChapterSettings>("chapter1")->Missions()[2]->Skybox()->Material());
}

TEST_F(Chapters, SetMissionPastTheChapterStartsTheNextChapter) {
    ChapterManager& chapters = Create();
    std::vector<std::string> events;
    engine::Subscription b = chapters.OnMissionChanged().Subscribe([&] { events.push_back("mission"); });
    engine::Subscription c = chapters.OnChapterChanged().Subscribe([&] { events.push_back("chapter"); });
    // Chapter 1 has three missions, so 4 rolls over to mission 1 of chapter 2, with the same event
    // order as a win.
    chapters.SetMission(4);
    EXPECT_EQ(Progress().Mission, 1);
    EXPECT_EQ(Progress().Chapter, 2);
    EXPECT_EQ(Progress().ChapterLevel, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"mission", "chapter"}));
}

TEST_F(Chapters, SettersWriteTheCountersAndReportThem) {
    ChapterManager& chapters = Create();
    int levels = 0;
    int chapterEvents = 0;
    engine::Subscription a = chapters.OnLevelChanged().Subscribe([&] { ++levels; });
    engine::Subscription b = chapters.OnChapterChanged().Subscribe([&] { ++chapterEvents; });
    chapters.SetLevel(12);
    chapters.SetChapter(3);
    chapters.IncrementChapter();
    EXPECT_EQ(chapters.CurrentGlobalLevelNumber(), 12);
    // The counter goes from 3 to 4 although two chapters are authored: the look-ups clamp, the
    // counter does not.
    EXPECT_EQ(chapters.CurrentChapterNumber(), 4);
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(chapterEvents, 2);
}

TEST(GameModeSelector, StoresTheModeThenReportsIt) {
    fendrel::GameModeSelector selector;
    MemorySaveLoadService save;
    selector.Construct(save);
    EXPECT_EQ(selector.CurrentGameMode(), fendrel::GameMode::Elimination);
    fendrel::GameMode seen = fendrel::GameMode::Elimination;
    // The handler reads the mode back from the selector, so an event raised before the mode was
    // stored would leave seen at Elimination.
    engine::Subscription s =
        selector.OnGameModeChanged().Subscribe([&] { seen = selector.CurrentGameMode(); });
    selector.SetGameMode(fendrel::GameMode::Race);
    EXPECT_EQ(seen, fendrel::GameMode::Race);
}

}  // namespace
}  // namespace fendreltest
