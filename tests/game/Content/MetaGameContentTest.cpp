// The default content of the aircraft, skills, chapters, locks and game upgrades: it passes the
// validator, and a fresh save built from it starts the way the first session is planned.
#include "tests/game/Support/MetaGameFixture.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentValidator.h"
#include "game/Scripts/Data/AircraftsData/AircraftDatas.h"
#include "game/Scripts/Data/SkillsData/SkillDatas.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/ChapterSystem/ChapterManager.h"
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeInitializer.h"
#include "game/Scripts/Game/LootSystem/LootManager.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/StatSystem/StatInitializer.h"
#include "game/Scripts/Utilities/InventorySystem/ItemTransfer.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fendreltest {
namespace {

using namespace fendrel;

const std::filesystem::path kContent = fendreltest::kShippedContent;

// The files these systems own and the ones they name.
const std::vector<std::string> kFiles = {
    "aircraft.json",      "skills.json", "palette_main.json", "chapters.json", "locks.json",
    "game_upgrades.json", "items.json",  "progressions.json", "stats.json",    "rarities_main.json"};

// The repository's settings with a manifest of the keys whose files are listed above, so that the
// test does not depend on content that other systems add.
class DefaultMetaGameContent : public ::testing::Test {
protected:
    // Builds a content folder of its own: the whole settings directory is copied, but the manifest
    // written next to it lists only the entries of kFiles. The shipped manifest is filtered as
    // text, line by line, so it has to keep each entry on one line; an entry split over two lines
    // would be carried over incomplete.
    DefaultMetaGameContent() {
        RegisterContentTypes();
        std::filesystem::copy(kContent / "settings", _root / "settings",
                              std::filesystem::copy_options::recursive);
        std::ifstream in(kContent / "manifest.json");
        std::string line;
        std::string entries;
        while (std::getline(in, line)) {
            for (const std::string& file : kFiles) {
                // The opening quote and the folder are part of the search, so a name matches only
                // directly under settings/: skills.json does not pick up an entry such as
                // settings/old_skills.json.
                if (line.find("\"settings/" + file) != std::string::npos) {
                    // The source line may or may not end in a comma, depending on its place there.
                    // Stripping it and joining with commas again keeps the new JSON free of a
                    // comma before the closing brace.
                    while (!line.empty() && (line.back() == ',' || line.back() == ' ')) {
                        line.pop_back();
                    }
                    entries += (entries.empty() ? "" : ",\n") + line;
                }
            }
        }
        // The stream is a temporary, closed at the end of this statement, so the manifest is
        // complete on disk before a test opens the folder.
        std::ofstream(_root / "manifest.json") << "{\"settings\": {\n" << entries << "\n}}\n";
    }

    // Has to run before the first Load. The validator test does without it, since it opens its own
    // Catalogue on the same folder.
    void Open() { assets.Open(_root.string()); }
    template <class T>
    const T* Load(const std::string& key) {
        return assets.Load<T>(key);
    }

    engine::Engine engine;
    engine::Assets& assets = engine.Service<engine::Assets>();

private:
    // Has to stay above _root, which is bound to this folder's path when the members are
    // initialised in declaration order.
    fendreltest::TempFolder _folder;
    const std::filesystem::path& _root = _folder.Path();

protected:
    const std::filesystem::path& Root() const { return _root; }
};

TEST_F(DefaultMetaGameContent, PassesTheValidator) {
    const engine::Catalogue catalogue = engine::Catalogue::Open(Root().string());
    const engine::ValidationReport report = engine::ContentValidator(catalogue).ValidateAll();
    EXPECT_TRUE(report.Ok()) << report.ToString();
    // Guards against an empty pass: a manifest filter that matched nothing would leave the
    // validator with nothing to object to.
    EXPECT_GE(report.assetsChecked, 40);
}

TEST_F(DefaultMetaGameContent, HoldsThePlannedScale) {
    Open();
    EXPECT_EQ(Load<AircraftSettingsContainer>("aircraft_main")->AircraftSettings().size(), 4u);
    EXPECT_EQ(Load<SkillsContainer>("skills_main")->Skills().size(), 6u);
    for (const char* chapter : {"chapter_1", "chapter_2", "chapter_3"}) {
        EXPECT_EQ(Load<ChapterSettings>(chapter)->Missions().size(), 8u) << chapter;
    }
    EXPECT_EQ(Load<LockSettings>("lock_level2")->Description(), "Unlocked at Lvl 2");
    EXPECT_EQ(Load<LockSettings>("lock_soon")->Description(), "Coming Soon!");
}

// One unlock card would otherwise be credited to an aircraft and to a skill at once.
TEST_F(DefaultMetaGameContent, AircraftAndSkillsCollectDifferentUnlockCards) {
    Open();
    for (const AircraftSettings* aircraft :
         Load<AircraftSettingsContainer>("aircraft_main")->AircraftSettings()) {
        for (const SkillSettings* skill : Load<SkillsContainer>("skills_main")->Skills()) {
            EXPECT_NE(aircraft->Unlock().CardItem()->Id(), skill->Unlock().CardItem()->Id());
        }
    }
}

TEST_F(DefaultMetaGameContent, EveryAircraftEarnsAtLeastItsCoinsAtEveryLevel) {
    Open();
    for (const AircraftSettings* aircraft :
         Load<AircraftSettingsContainer>("aircraft_main")->AircraftSettings()) {
        // Levels run from 1 up to and including MaxLevel, so an income curve that dips below 1
        // only at its last level is still caught.
        for (int level = 1; level <= aircraft->Upgrade().MaxLevel(); ++level) {
            EXPECT_GE(aircraft->Upgrade().GetValueFor(StatId::Income, level), 1.0f)
                << aircraft->Id() << " " << level;
        }
    }
}

// Each chapter's missions pay enough skill unlock cards for the next skill in line.
TEST_F(DefaultMetaGameContent, MissionRewardsUnlockOneSkillPerChapter) {
    Open();
    const std::vector<std::pair<std::string, std::string>> plan = {
        {"chapter_1", "skill_lodestone"}, {"chapter_2", "skill_needle"}, {"chapter_3", "skill_spyglass"}};
    for (const auto& [chapter, skill] : plan) {
        // Counts one chapter at a time: cards left over from chapter 1 are not carried into
        // chapter 2, so each chapter has to cover its own skill.
        int cards = 0;
        for (const MissionSettings* mission : Load<ChapterSettings>(chapter)->Missions()) {
            ASSERT_FALSE(mission->Rewards().empty());
            EXPECT_EQ(mission->Rewards()[0].Item->Id(), "item_card_plane_unlock");  // shown first
            for (const LootEntry& reward : mission->Rewards()) {
                if (reward.Item->Id() == "item_card_skill_unlock") {
                    cards += reward.Amount;
                }
            }
        }
        EXPECT_GE(cards, Load<SkillSettings>(skill)->Unlock().CardsRequiredToUnlock()) << chapter;
    }
}

// The whole meta-game over a fresh save: the services as the project context makes them.
class FreshSave : public DefaultMetaGameContent {
protected:
    // Builds the services in dependency order: the inventory first, because the others are
    // constructed with a reference to it or to a service that has one, then loot and upgrades
    // ahead of the chapters that take both, and the stats last, since they take upgrades, aircraft
    // and chapters. Moving the chapters or the stats up would dereference a pointer that is still
    // null.
    FreshSave() {
        Open();
        std::vector<InventorySlot> slots;
        for (const char* id : {"item_coin", "item_gem", "item_card_plane_unlock", "item_card_plane",
                               "item_card_skill_unlock", "item_card_skill"}) {
            slots.emplace_back(Load<InventoryItem>(id));
        }
        // The inventory does not go through Make: it is created with the default active state, and
        // Construct and Initialize are called by hand once the slots and the id are in place.
        inventory = &engine::GameObject::Create("Inventory").AddComponent<Inventory>();
        inventory->SetSlots(std::move(slots));
        inventory->SetInventoryId("main");
        inventory->Construct(save);
        inventory->Initialize();
        loot = &Make<LootManager>([&](LootManager& l) {
            l.SetCoinItem(Load<InventoryItem>("item_coin"));
            l.Construct(save, *inventory);
        });
        upgrades = &Make<GameUpgradeInitializer>([&](GameUpgradeInitializer& g) {
            g.SetGameUpgradeSettings(
                {Load<GameUpgradeSettings>("gu_weapon"), Load<GameUpgradeSettings>("gu_count"),
                 Load<GameUpgradeSettings>("gu_capacity"), Load<GameUpgradeSettings>("gu_income")});
            g.Construct(save, *inventory);
        });
        aircraft = &Make<AircraftInitializer>([&](AircraftInitializer& a) {
            a.SetAircraftSettingsContainer(Load<AircraftSettingsContainer>("aircraft_main"));
            a.Construct(save, *inventory);
        });
        skills = &Make<SkillInitializer>([&](SkillInitializer& s) {
            s.SetSkillsContainer(Load<SkillsContainer>("skills_main"));
            s.Construct(save, *inventory, nullptr);
        });
        chapters = &Make<ChapterManager>([&](ChapterManager& c) {
            c.SetChapterSettings({Load<ChapterSettings>("chapter_1"), Load<ChapterSettings>("chapter_2"),
                                  Load<ChapterSettings>("chapter_3")});
            c.Construct(save, *upgrades, *loot);
        });
        stats = &Make<StatInitializer>([&](StatInitializer& s) {
            s.SetWeaponLevelProgressions(Load<Progression>("prog_cwl_chapter"),
                                         Load<Progression>("prog_cwl_mission"));
            s.Construct(save, *upgrades, *aircraft, *chapters);
        });
    }
    // Creates the object inactive, adds the component, lets the caller inject settings and
    // dependencies, and only then activates it. Activating earlier would switch on a component
    // whose settings and Construct call are still to come. The reference stays usable after the
    // return because the game object holds the component.
    template <class T, class Setup>
    T& Make(Setup&& setup) {
        engine::GameObject& go = engine::GameObject::Create(typeid(T).name(), nullptr, false);
        T& component = go.AddComponent<T>();
        setup(component);
        go.SetActive(true);
        return component;
    }
    // The result is dereferenced without a check, so the id has to be one of the six items given a
    // slot in the constructor.
    InventorySlot& Slot(const std::string& id) {
        return *inventory->GetInventorySlot(*Load<InventoryItem>(id));
    }
    // A win advances two counters, the level and then the mission; the chapter follows from these
    // calls, as eight wins from a fresh save lead to chapter 2.
    void Win() {
        chapters->IncrementLevel();
        chapters->IncrementMission();
    }

    MemorySaveLoadService save;
    Inventory* inventory = nullptr;
    LootManager* loot = nullptr;
    GameUpgradeInitializer* upgrades = nullptr;
    AircraftInitializer* aircraft = nullptr;
    SkillInitializer* skills = nullptr;
    ChapterManager* chapters = nullptr;
    StatInitializer* stats = nullptr;
};

TEST_F(FreshSave, StartsWithPipitTailwindAndTheFirstUnlocksUnderway) {
    // Nothing is started by hand here: these lists were filled while the fixture constructed and
    // activated the services.
    PersistentData& data = save.PersistentData();
    EXPECT_EQ(aircraft->EquippedAircraftId(), "plane_pipit");
    ASSERT_EQ(data.AircraftDatas.AircraftDataList.size(), 4u);
    EXPECT_TRUE(data.AircraftDatas.AircraftDataList[1].IsUnlocking);  // Bramblejet
    EXPECT_FALSE(data.AircraftDatas.AircraftDataList[2].IsUnlocking);
    ASSERT_EQ(data.SkillDatas.SkillDataList.size(), 6u);
    EXPECT_TRUE(data.SkillDatas.SkillDataList[0].IsUnlocked);    // Tailwind
    EXPECT_TRUE(data.SkillDatas.SkillDataList[1].IsUnlocking);   // Lodestone
    EXPECT_FALSE(data.SkillDatas.SkillDataList[5].IsUnlocking);  // Thunderhead, "Available soon"
    EXPECT_EQ(data.UpgradesData.UpgradeDatas.size(), 4u);
}

// Pipit at level 1 with every game upgrade at level 1: capacity 24 fills the needs 10 and 14.
TEST_F(FreshSave, TheFirstLevelsStats) {
    stats->Initialize();
    EXPECT_FLOAT_EQ(stats->GetStatValue(StatId::Damage), 3.0f);
    EXPECT_FLOAT_EQ(stats->GetStatValue(StatId::FireRate), 100.0f);
    EXPECT_FLOAT_EQ(stats->GetStatValue(StatId::Range), 100.0f);
    EXPECT_FLOAT_EQ(stats->GetStatValue(StatId::Income), 1.0f);
    // 24 less the needs of 10 and 14 leaves 0: two levels are filled, and the progress towards the
    // next one starts at zero.
    EXPECT_FLOAT_EQ(stats->GetStatValue(StatId::Capacity), 2.0f);
    EXPECT_FLOAT_EQ(stats->GetStat(StatId::Capacity)->CurrentProgress(), 0.0f);
    EXPECT_FLOAT_EQ(stats->GetStatValue(StatId::Count), 1.0f);
    EXPECT_FLOAT_EQ(stats->GetStatValue(StatId::Power), 3.0f + 1.0f);
}

TEST_F(FreshSave, TheFirstDailyBoxPaysPipitsSecondLevel) {
    // 110 coins already cover the 100, so the cards alone hold the upgrade back: 8 of 10 are too
    // few, and the 2 added later complete them.
    Slot("item_coin").AddAmount(110);
    Slot("item_card_plane").AddAmount(8);
    EXPECT_FALSE(aircraft->HasUpgradableAircraft());  // 10 cards and 100 coins
    Slot("item_card_plane").AddAmount(2);
    EXPECT_TRUE(aircraft->HasUpgradableAircraft());
}

TEST_F(FreshSave, GameUpgradesArePricedByMissionAndChapter) {
    PersistentData& data = save.PersistentData();
    data.ProgressData.Mission = 2;
    // One coin short of the price of 45. The single coin added below brings the balance to exactly
    // the price, which suffices, and the purchase takes it to 0.
    Slot("item_coin").AddAmount(44);
    EXPECT_FALSE(upgrades->UpgradeAvailable("gu_weapon", 2));  // 0 + (5 + 40)
    Slot("item_coin").AddAmount(1);
    EXPECT_TRUE(upgrades->UpgradeAvailable("gu_weapon", 2));
    upgrades->Upgrade("gu_weapon", 2);
    EXPECT_EQ(Slot("item_coin").CurrentAmount(), 0);
    EXPECT_FLOAT_EQ(stats->GetStatValue(StatId::Power), 3.0f + 2.0f);  // rebuilt by the purchase
}

TEST_F(FreshSave, PlayingThroughTheFirstChapterUnlocksBramblejetAndLodestone) {
    // The first win is the introductory level's; each win screen pays the mission just won, and its
    // unlock cards reach the collections at once.
    for (int mission = 1; mission <= 8; ++mission) {
        // Rewards are taken from the current mission before Win moves the counter on; in the other
        // order mission 1 would go unpaid and the last pass would pay from chapter 2.
        for (const LootEntry& reward :
             chapters->GetMissionSettings(chapters->CurrentMissionNumber())->Rewards()) {
            inventory->AddItem(ItemTransfer(dynamic_cast<const InventoryItem*>(reward.Item), reward.Amount));
        }
        Win();
    }
    PersistentData& data = save.PersistentData();
    EXPECT_EQ(data.ProgressData.Chapter, 2);
    EXPECT_TRUE(data.AircraftDatas.AircraftDataList[1].IsUnlocked);  // Bramblejet: 25 cards
    // With Bramblejet unlocked, the collecting passes to the next aircraft in the list, which was
    // still idle at the start.
    EXPECT_TRUE(data.AircraftDatas.AircraftDataList[2].IsUnlocking);
    EXPECT_TRUE(data.SkillDatas.SkillDataList[1].IsUnlocked);  // Lodestone: 10 cards
    // Cards are spent on arrival, so the inventory ends with none; a remainder here would mean
    // that cards gathered without reaching a collection.
    EXPECT_EQ(Slot("item_card_plane_unlock").CurrentAmount(), 0);
    EXPECT_EQ(Slot("item_card_skill_unlock").CurrentAmount(), 0);
}

}  // namespace
}  // namespace fendreltest
