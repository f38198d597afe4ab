/*
 * Follows the player's record through save.json: defaults on a first start, saving and reloading,
 * files that are damaged or hold values outside the rules, and saving when the app goes to the
 * background. A restart is played by building a new SaveFile and service over the same temporary
 * folder, so what the second service knows came from disk. The fake clock stands still, which
 * fixes both the default reward date and the names of files kept aside. The auto-save tests add an
 * engine and an offline service and trigger saves through focus and pause events.
 */
#include "game/Scripts/Services/SaveLoad/AutoSaveLoadService.h"
#include "game/Scripts/Services/SaveLoad/SaveLoadService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Clock.h"
#include "engine/platform/save/SaveFile.h"
#include "game/Scripts/Services/Offline/OfflineService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

using namespace fendrel;
using fendreltest::TempFolder;
using fendreltest::Utc;

namespace {

class SaveLoadFixture : public ::testing::Test {
protected:
    TempFolder folder;
    // 2024 is a leap year, so the next midnight after this moment is 29 February. The same moment
    // appears as 20240228-130000 in the names of files kept aside.
    engine::FakeClock clock{Utc(2024, 2, 28, 13, 0, 0)};
    // Holds each file until the test ends, so that services returned by Start() can keep using
    // theirs. The pointers keep a file's address unchanged when the vector grows.
    std::vector<std::unique_ptr<engine::SaveFile>> files;

    // A service over a fresh view of the save file, as at a new start of the game.
    std::unique_ptr<SaveLoadService> Start() {
        files.push_back(std::make_unique<engine::SaveFile>(folder.Path(), "save.json"));
        auto service = std::make_unique<SaveLoadService>();
        service->Construct(*files.back(), clock);
        return service;
    }
    bool FileExists() const { return std::filesystem::exists(folder / "save.json"); }
};

TEST_F(SaveLoadFixture, FirstStartYieldsEveryDefault) {
    auto service = Start();
    EXPECT_FALSE(service->ExistsSavedData());
    EXPECT_EQ(service->SaveVersion(), "");
    const PersistentData& d = service->PersistentData();
    EXPECT_EQ(d.ProgressData.GlobalLevel, 1);
    EXPECT_EQ(d.ProgressData.Mission, 1);
    EXPECT_EQ(d.ProgressData.Chapter, 1);
    EXPECT_EQ(d.ProgressData.ChapterLevel, 1);
    EXPECT_EQ(d.ProgressData.MissionLevel, 1);
    EXPECT_TRUE(d.SettingsData.IsVibrationOn);
    EXPECT_TRUE(d.SettingsData.IsMusicOn);
    EXPECT_TRUE(d.SettingsData.IsSFXOn);
    EXPECT_EQ(d.SettingsData.SFXValue, 0.75f);
    EXPECT_EQ(d.SettingsData.MusicValue, 0.75f);
    EXPECT_FALSE(d.SettingsData.IsInverseControlOn);
    EXPECT_TRUE(d.InventoriesDatas.InventoryDatas.empty());
    EXPECT_TRUE(d.UpgradesData.UpgradeDatas.empty());
    EXPECT_TRUE(d.AircraftDatas.AircraftDataList.empty());
    EXPECT_TRUE(d.WeaponDatas.WeaponDataList.empty());
    EXPECT_TRUE(d.SkillDatas.SkillDataList.empty());
    EXPECT_TRUE(d.LeaderboardData.ModesData.empty());
    EXPECT_TRUE(d.TutorialProgressData.PassedTutorialIds.empty());
    EXPECT_EQ(d.DailyRewardData.Completed, 0);
    EXPECT_EQ(d.DailyRewardData.Claimed, 0);
    EXPECT_EQ(d.DailyRewardData.Date, Utc(2024, 2, 29));  // the coming UTC midnight
    EXPECT_FALSE(FileExists());                           // nothing is written by loading
}

TEST_F(SaveLoadFixture, SaveWritesTheRecordAndTheVersion) {
    auto service = Start();
    service->Save();
    EXPECT_EQ(service->SaveVersion(), "1.0.0");
    // A second SaveFile reads the disk, so the check does not rest on what the service holds in
    // memory.
    engine::SaveFile file(folder.Path(), "save.json");
    ASSERT_EQ(file.Load(), engine::SaveFile::LoadResult::Loaded);
    EXPECT_TRUE(file.Has("SKPD"));
    EXPECT_EQ(file.ReadString("SKV"), "1.0.0");
}

TEST_F(SaveLoadFixture, StoredFormatKeepsTheFieldNamesAsKeys) {
    auto service = Start();
    service->PersistentData().WeaponDatas.WeaponDataList.emplace_back();  // an absent id is stored as null
    service->Save();
    engine::SaveFile file(folder.Path(), "save.json");
    file.Load();
    // Compared character by character: keys come in alphabetical order and without spaces.
    // Renaming a field in a record makes values stored under the old name unknown, and they fall
    // back to defaults on loading.
    EXPECT_EQ(file.ReadRaw("SKPD"),
              R"({"AircraftDatas":{"AircraftDataList":[]},)"
              R"("DailyRewardData":{"Claimed":0,"Completed":0,"Date":"2024-02-29T00:00:00"},)"
              R"("InventoriesDatas":{"InventoryDatas":[]},"LeaderboardData":{"ModesData":[]},)"
              R"("ProgressData":{"Chapter":1,"ChapterLevel":1,"GlobalLevel":1,"Mission":1,"MissionLevel":1},)"
              R"("SettingsData":{"IsInverseControlOn":false,"IsMusicOn":true,"IsSFXOn":true,)"
              R"("IsVibrationOn":true,"MusicValue":0.75,"SFXValue":0.75},"SkillDatas":{"SkillDataList":[]},)"
              R"("TutorialProgressData":{"PassedTutorialIds":[]},"UpgradesData":{"UpgradeDatas":[]},)"
              R"("WeaponDatas":{"WeaponDataList":[{"Id":null,"IsUnlocked":false}]}})");
}

TEST_F(SaveLoadFixture, RoundTripKeepsEveryStoredField) {
    // The largest int64 has more digits than a double can hold; passing through a double would
    // turn 9223372036854775807 into 9223372036854775808.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // The quarter second shows that the fraction of a date is stored too, although a whole second
    // is written without one.
    const auto date = Utc(2025, 12, 31, 23, 59, 58) + std::chrono::milliseconds(250);
    {
        auto service = Start();
        PersistentData& d = service->PersistentData();
        // Filled by position, so reordering the fields of the record changes what these values
        // mean.
        d.ProgressData = {7, 3, 2, 4, 2};
        d.SettingsData = {false, false, true, 0.25f, 0.5f, true};
        InventoryData& inventory = d.InventoriesDatas.InventoryDatas.emplace_back("main");
        // Arguments are id, current amount and maximum. Both are at the limit, since a current
        // amount above the maximum would be lowered on loading.
        inventory.SlotsDatas.emplace_back("coins", kMax, kMax);
        inventory.SlotsDatas.emplace_back("gems", 0, 12);
        UpgradeData& upgrade = d.UpgradesData.UpgradeDatas.emplace_back("1");
        upgrade.Initial = 2;
        upgrade.Level = 5;
        upgrade.Step = 3;
        AircraftData& aircraft = d.AircraftDatas.AircraftDataList.emplace_back("falcon");
        aircraft.Level = 4;
        aircraft.UnlockCards = 9;
        aircraft.IsUnlocking = true;
        aircraft.IsUnlocked = true;
        // One equipped aircraft only, as the flag of a second would be cleared on loading.
        aircraft.IsEquipped = true;
        d.WeaponDatas.WeaponDataList.push_back({std::string("gun"), true});
        SkillData& skill = d.SkillDatas.SkillDataList.emplace_back("shield");
        skill.Level = 7;
        skill.UnlockCards = 1;
        skill.IsUnlocking = true;
        skill.IsUnlocked = true;
        d.DailyRewardData.Completed = 5;
        d.DailyRewardData.Claimed = 2;
        d.DailyRewardData.Date = date;
        d.LeaderboardData.ModesData.push_back({3, 1});
        d.TutorialProgressData.PassedTutorialIds = {"gameplay_intro_tutorial", "skill_upgrade"};
        service->Save();
    }
    auto service = Start();
    EXPECT_TRUE(service->ExistsSavedData());
    EXPECT_EQ(service->SaveVersion(), "1.0.0");
    const PersistentData& d = service->PersistentData();
    EXPECT_EQ(d.ProgressData.GlobalLevel, 7);
    EXPECT_EQ(d.ProgressData.Mission, 3);
    EXPECT_EQ(d.ProgressData.Chapter, 2);
    EXPECT_EQ(d.ProgressData.ChapterLevel, 4);
    EXPECT_EQ(d.ProgressData.MissionLevel, 2);
    EXPECT_FALSE(d.SettingsData.IsVibrationOn);
    EXPECT_FALSE(d.SettingsData.IsMusicOn);
    EXPECT_TRUE(d.SettingsData.IsSFXOn);
    EXPECT_EQ(d.SettingsData.SFXValue, 0.25f);
    EXPECT_EQ(d.SettingsData.MusicValue, 0.5f);
    EXPECT_TRUE(d.SettingsData.IsInverseControlOn);
    ASSERT_EQ(d.InventoriesDatas.InventoryDatas.size(), 1u);
    const InventoryData& inventory = d.InventoriesDatas.InventoryDatas[0];
    EXPECT_EQ(inventory.Id, "main");
    ASSERT_EQ(inventory.SlotsDatas.size(), 2u);
    EXPECT_EQ(inventory.SlotsDatas[0].Id, "coins");
    EXPECT_EQ(inventory.SlotsDatas[0].CurrentAmount, kMax);  // exact at the top of int64
    EXPECT_EQ(inventory.SlotsDatas[0].MaxAmount, kMax);
    EXPECT_EQ(inventory.SlotsDatas[1].Id, "gems");
    EXPECT_EQ(inventory.SlotsDatas[1].MaxAmount, 12);
    ASSERT_EQ(d.UpgradesData.UpgradeDatas.size(), 1u);
    EXPECT_EQ(d.UpgradesData.UpgradeDatas[0].Id, "1");
    EXPECT_EQ(d.UpgradesData.UpgradeDatas[0].Initial, 2);
    EXPECT_EQ(d.UpgradesData.UpgradeDatas[0].Level, 5);
    EXPECT_EQ(d.UpgradesData.UpgradeDatas[0].Step, 3);
    ASSERT_EQ(d.AircraftDatas.AircraftDataList.size(), 1u);
    const AircraftData& aircraft = d.AircraftDatas.AircraftDataList[0];
    EXPECT_EQ(aircraft.Id, "falcon");
    EXPECT_EQ(aircraft.Level, 4);
    EXPECT_EQ(aircraft.UnlockCards, 9);
    EXPECT_TRUE(aircraft.IsUnlocking && aircraft.IsUnlocked && aircraft.IsEquipped);
    ASSERT_EQ(d.WeaponDatas.WeaponDataList.size(), 1u);
    EXPECT_EQ(d.WeaponDatas.WeaponDataList[0].Id, std::optional<std::string>("gun"));
    EXPECT_TRUE(d.WeaponDatas.WeaponDataList[0].IsUnlocked);
    ASSERT_EQ(d.SkillDatas.SkillDataList.size(), 1u);
    const SkillData& skill = d.SkillDatas.SkillDataList[0];
    EXPECT_EQ(skill.Id, "shield");
    EXPECT_EQ(skill.Level, 7);
    EXPECT_EQ(skill.UnlockCards, 1);
    EXPECT_TRUE(skill.IsUnlocking && skill.IsUnlocked);
    EXPECT_EQ(d.DailyRewardData.Completed, 5);
    EXPECT_EQ(d.DailyRewardData.Claimed, 2);
    EXPECT_EQ(d.DailyRewardData.Date, date);
    ASSERT_EQ(d.LeaderboardData.ModesData.size(), 1u);
    EXPECT_EQ(d.LeaderboardData.ModesData[0].Mode, 3);
    EXPECT_EQ(d.LeaderboardData.ModesData[0].Claimed, 1);
    EXPECT_EQ(d.TutorialProgressData.PassedTutorialIds,
              (std::vector<std::string>{"gameplay_intro_tutorial", "skill_upgrade"}));
    EXPECT_TRUE(folder.Find("save.json.corrupt-").empty());  // nothing was refused
}

TEST_F(SaveLoadFixture, StoredRecordWithoutAFieldKeepsItsDefaultAndEveryStoredField) {
    // ProgressData is only partly there, DailyRewardData is absent, and SomethingNew is a key the
    // record does not know. Loading takes what it finds field by field, so a save with a different
    // set of fields still loads.
    folder.Write("save.json", R"({"SKPD":{
        "ProgressData":{"GlobalLevel":12,"Mission":4},
        "SettingsData":{"IsVibrationOn":false,"IsMusicOn":false,"IsSFXOn":false,"SFXValue":0.1,"MusicValue":0.2},
        "TutorialProgressData":{"PassedTutorialIds":["gameplay_intro_tutorial"]},
        "SomethingNew":{"Ignored":true}
    },"SKV":"1.0.0"})");
    auto service = Start();
    EXPECT_TRUE(service->ExistsSavedData());
    const PersistentData& d = service->PersistentData();
    EXPECT_FALSE(d.SettingsData.IsInverseControlOn);  // missing: default
    EXPECT_FALSE(d.SettingsData.IsVibrationOn);
    EXPECT_FALSE(d.SettingsData.IsMusicOn);
    EXPECT_FALSE(d.SettingsData.IsSFXOn);
    // Exact comparison works because 0.1 from the file is rounded to the same float as the
    // literal.
    EXPECT_EQ(d.SettingsData.SFXValue, 0.1f);
    EXPECT_EQ(d.SettingsData.MusicValue, 0.2f);
    EXPECT_EQ(d.ProgressData.GlobalLevel, 12);
    EXPECT_EQ(d.ProgressData.Mission, 4);
    EXPECT_EQ(d.ProgressData.Chapter, 1);
    EXPECT_EQ(d.DailyRewardData.Date, Utc(2024, 2, 29));  // a missing record: all defaults
    EXPECT_EQ(d.TutorialProgressData.PassedTutorialIds.size(), 1u);
}

TEST_F(SaveLoadFixture, WrongTypedValueKeepsTheDefaultWithAnError) {
    // 4294967296 is 2^32 and would wrap to 0 if cut to 32 bits. Of the three aircraft entries the
    // bare 7 is no record, and 3.5 is no whole level.
    folder.Write("save.json", R"({"SKPD":{
        "ProgressData":{"GlobalLevel":"twelve","Mission":4,"Chapter":4294967296},
        "DailyRewardData":{"Completed":2,"Date":"tomorrow"},
        "AircraftDatas":{"AircraftDataList":[{"Id":"a"},7,{"Id":"b","Level":3.5}]}
    }})");
    // Must be listening before Start(), since the errors are logged while loading.
    engine::LogCapture log;
    auto service = Start();
    const PersistentData& d = service->PersistentData();
    EXPECT_EQ(d.ProgressData.GlobalLevel, 1);
    // A refused field does not spoil its neighbours: Mission stands between two refused values and
    // is kept.
    EXPECT_EQ(d.ProgressData.Mission, 4);
    EXPECT_EQ(d.ProgressData.Chapter, 1);  // out of int32 range
    EXPECT_EQ(d.DailyRewardData.Completed, 2);
    EXPECT_EQ(d.DailyRewardData.Date, Utc(2024, 2, 29));
    ASSERT_EQ(d.AircraftDatas.AircraftDataList.size(), 2u);  // the entry that is not a record is skipped
    // The entry stored at index 2 moves up to index 1 once the 7 is skipped, while the log below
    // still names it by its stored index, [2].
    EXPECT_EQ(d.AircraftDatas.AircraftDataList[1].Id, "b");
    EXPECT_EQ(d.AircraftDatas.AircraftDataList[1].Level, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PersistentData.ProgressData.GlobalLevel"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PersistentData.ProgressData.Chapter"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PersistentData.DailyRewardData.Date"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PersistentData.AircraftDatas.AircraftDataList[1]"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AircraftDataList[2].Level"));
}

// What the next save would overwrite is kept first, as for a record that cannot be read at all.
TEST_F(SaveLoadFixture, RefusedFieldKeepsTheStoredFileAsideBeforeTheNextSave) {
    // The level is the text "7" instead of a number, so it is refused although it looks readable.
    const std::string stored = R"({"SKPD":{"ProgressData":{"GlobalLevel":"7"}},"SKV":"1.0.0"})";
    folder.Write("save.json", stored);
    engine::LogCapture log;
    auto service = Start();
    EXPECT_EQ(service->PersistentData().ProgressData.GlobalLevel, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PersistentData.ProgressData.GlobalLevel"));
    // The copy exists as soon as loading ends, before any save could replace save.json.
    auto aside = folder.Find("save.json.corrupt-20240228-130000");
    ASSERT_EQ(aside.size(), 1u);
    service->Save();
    EXPECT_EQ(TempFolder::ReadFile(aside[0]), stored);

    // This start reads what Save() wrote, with the level now a number, so it makes no further
    // copy.
    EXPECT_TRUE(Start()->PersistentData().ProgressData.GlobalLevel == 1);  // the save mended the file
    EXPECT_EQ(folder.Find("save.json.corrupt-").size(), 1u);

    folder.Write("save.json", stored);  // damaged again within the same second
    // The clock has not moved, so the second copy would get the same name as the first; both must
    // be found afterwards, each with its full content.
    Start();
    aside = folder.Find("save.json.corrupt-");
    ASSERT_EQ(aside.size(), 2u);  // the first copy is not written over
    EXPECT_EQ(TempFolder::ReadFile(aside[0]), stored);
    EXPECT_EQ(TempFolder::ReadFile(aside[1]), stored);
}

TEST_F(SaveLoadFixture, CleanRecordKeepsNoCopy) {
    auto first = Start();
    // A single equipped aircraft is within the rules, so loading has nothing to correct.
    first->PersistentData().AircraftDatas.AircraftDataList.emplace_back("falcon").IsEquipped = true;
    first->Save();
    Start();
    EXPECT_TRUE(folder.Find("save.json.corrupt-").empty());
}

// loggedPath is a piece of the error message, in several cases the path of the refused value.
// check runs twice: on the corrected record and on the one reloaded after a save.
struct HostileRecordCase {
    const char* name;
    const char* record;  // the stored "SKPD"
    const char* loggedPath;
    std::function<void(const PersistentData&)> check;
};

class HostileRecord : public SaveLoadFixture, public ::testing::WithParamInterface<HostileRecordCase> {};

// Values the game would never hold are refused or brought into its rules, logged, and the file is
// kept aside; what is saved next is within the rules.
TEST_P(HostileRecord, IsBroughtIntoTheRulesAndTheFileKept) {
    // The file holds no version key, which does not keep the record from being loaded.
    folder.Write("save.json", std::string(R"({"SKPD":)") + GetParam().record + "}");
    engine::LogCapture log;
    auto service = Start();
    GetParam().check(service->PersistentData());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().loggedPath));
    // A correction alone is enough for a copy, even if the record as a whole could be read.
    EXPECT_EQ(folder.Find("save.json.corrupt-").size(), 1u);
    service->Save();
    // A fresh capture, so that errors of the first start do not count. The corrected values were
    // saved, and loading them must raise no complaint about the record.
    engine::LogCapture again;
    auto next = Start();
    GetParam().check(next->PersistentData());
    EXPECT_FALSE(again.Contains(engine::LogLevel::Error, "PersistentData"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileRecord,
    ::testing::Values(
        HostileRecordCase{
            "YearZero", R"({"DailyRewardData":{"Date":"0000-01-01T00:00:00"}})",
            "PersistentData.DailyRewardData.Date",
            [](const PersistentData& d) { EXPECT_EQ(d.DailyRewardData.Date, Utc(2024, 2, 29)); }},
        HostileRecordCase{
            "Year2300", R"({"DailyRewardData":{"Date":"2300-06-13T00:00:00"}})",
            "PersistentData.DailyRewardData.Date",
            [](const PersistentData& d) { EXPECT_EQ(d.DailyRewardData.Date, Utc(2024, 2, 29)); }},
        HostileRecordCase{
            "Year9999", R"({"DailyRewardData":{"Date":"9999-12-31T23:59:59"}})",
            "PersistentData.DailyRewardData.Date",
            [](const PersistentData& d) { EXPECT_EQ(d.DailyRewardData.Date, Utc(2024, 2, 29)); }},
        HostileRecordCase{"FloatPastItsRange", R"({"SettingsData":{"MusicValue":1e300}})",
                          "PersistentData.SettingsData.MusicValue",
                          [](const PersistentData& d) { EXPECT_EQ(d.SettingsData.MusicValue, 0.75f); }},
        HostileRecordCase{
            "NegativeCount",
            R"({"InventoriesDatas":{"InventoryDatas":[{"Id":"main","SlotsDatas":[{"Id":"coins","CurrentAmount":-5}]}]}})",
            "PersistentData.InventoriesDatas.InventoryDatas[0].SlotsDatas[0]",
            [](const PersistentData& d) {
                // at() throws when the slot has been dropped, which fails the test: the slot must
                // stay and its count rise from -5 to 0.
                EXPECT_EQ(d.InventoriesDatas.InventoryDatas.at(0).SlotsDatas.at(0).CurrentAmount, 0);
            }},
        HostileRecordCase{
            "CountAboveItsMaximum",
            R"({"InventoriesDatas":{"InventoryDatas":[{"Id":"main","SlotsDatas":[{"Id":"gems","CurrentAmount":20,"MaxAmount":12}]}]}})",
            "SlotsDatas[0] holds 20 of at most 12",
            [](const PersistentData& d) {
                const InventorySlotData& slot = d.InventoriesDatas.InventoryDatas.at(0).SlotsDatas.at(0);
                // The count gives way, not the maximum: 20 of at most 12 becomes 12 of 12.
                EXPECT_EQ(slot.CurrentAmount, 12);
                EXPECT_EQ(slot.MaxAmount, 12);
            }},
        HostileRecordCase{
            "NegativeMaximum",
            R"({"InventoriesDatas":{"InventoryDatas":[{"Id":"main","SlotsDatas":[{"Id":"gems","CurrentAmount":3,"MaxAmount":-1}]}]}})",
            "SlotsDatas[0] holds 3 of at most -1",
            [](const PersistentData& d) {
                const InventorySlotData& slot = d.InventoriesDatas.InventoryDatas.at(0).SlotsDatas.at(0);
                // The maximum -1 is raised to 0 and the count has to fit under it, so 3 becomes 0.
                // The log keeps the stored numbers, 3 and -1.
                EXPECT_EQ(slot.CurrentAmount, 0);
                EXPECT_EQ(slot.MaxAmount, 0);
            }},
        HostileRecordCase{"ThreeEquipped",
                          R"({"AircraftDatas":{"AircraftDataList":[{"Id":"a"},{"Id":"b","IsEquipped":true},)"
                          R"({"Id":"c","IsEquipped":true},{"Id":"d","IsEquipped":true}]}})",
                          "PersistentData.AircraftDatas.AircraftDataList[2]",
                          [](const PersistentData& d) {
                              const auto& list = d.AircraftDatas.AircraftDataList;
                              ASSERT_EQ(list.size(), 4u);
                              // The first equipped entry in list order wins. Here that is index 1;
                              // indexes 2 and 3 are cleared, and index 2 is the one whose path the
                              // test looks for in the log.
                              EXPECT_FALSE(list[0].IsEquipped);
                              EXPECT_TRUE(list[1].IsEquipped);
                              EXPECT_FALSE(list[2].IsEquipped);
                              EXPECT_FALSE(list[3].IsEquipped);
                          }}),
    [](const ::testing::TestParamInfo<HostileRecordCase>& info) { return info.param.name; });

TEST_F(SaveLoadFixture, DamagedFileIsMovedAsideAndTheGameStartsFromDefaults) {
    // Not valid JSON, so there is no record to correct field by field; the whole file is set aside
    // and the service acts as if none had been saved.
    const std::string damaged = R"({"SKPD":{"ProgressData":{"GlobalLevel":40)";  // cut off mid-write
    folder.Write("save.json", damaged);
    engine::LogCapture log;
    auto service = Start();
    EXPECT_FALSE(service->ExistsSavedData());
    EXPECT_EQ(service->PersistentData().ProgressData.GlobalLevel, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "damaged"));
    auto aside = folder.Find("save.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::ReadFile(aside[0]), damaged);

    service->Save();  // the damaged progress stays where it was put
    EXPECT_EQ(TempFolder::ReadFile(aside[0]), damaged);
    EXPECT_TRUE(FileExists());
}

TEST_F(SaveLoadFixture, UnreadableRecordIsKeptAsideBeforeAnythingOverwritesIt) {
    // Valid JSON this time, but the record is a list where an object is needed, so the file parses
    // and the refusal comes one step later.
    const std::string stored = R"({"SKPD":[1,2,3],"SKV":"1.0.0"})";
    folder.Write("save.json", stored);
    engine::LogCapture log;
    auto service = Start();
    EXPECT_EQ(service->PersistentData().ProgressData.GlobalLevel, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SKPD"));
    auto aside = folder.Find("save.json.corrupt-20240228-130000");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::ReadFile(aside[0]), stored);
}

TEST_F(SaveLoadFixture, DeleteRemovesTheFileButKeepsTheRecordForTheNextSave) {
    auto service = Start();
    service->PersistentData().ProgressData.Chapter = 3;
    service->Save();
    ASSERT_TRUE(FileExists());
    // Acts on the disk alone. Code that wants a real reset has to change the record too, because
    // the next save writes it out again.
    service->Delete();
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(service->PersistentData().ProgressData.Chapter, 3);
    service->Save();
    EXPECT_EQ(Start()->PersistentData().ProgressData.Chapter, 3);
}

TEST_F(SaveLoadFixture, RecordIsOneObjectForTheRun) {
    auto service = Start();
    // A caller can hold on to the record across these calls only as long as its address stays the
    // same.
    PersistentData* first = &service->PersistentData();
    service->Save();
    service->Delete();
    service->Save();
    EXPECT_EQ(&service->PersistentData(), first);
}

class AutoSaveFixture : public SaveLoadFixture {
protected:
    // Declared before offline, which is created in it. The service comes last, so it is destroyed
    // first, while the offline service and file it was constructed with still exist.
    engine::Engine engine;
    OfflineService& offline = engine::GameObject::Create("offline").AddComponent<OfflineService>();
    engine::SaveFile file{folder.Path(), "save.json"};
    AutoSaveLoadService service;

    void SetUp() override { service.Construct(file, clock, offline); }
    // Sends both signals, as a real trip on a phone can; the offline service turns them into one
    // event. ComeBack() undoes them in reverse order.
    void GoToBackground() {
        engine.SendApplicationFocus(false);
        engine.SendApplicationPause(true);
    }
    void ComeBack() {
        engine.SendApplicationPause(false);
        engine.SendApplicationFocus(true);
    }
};

TEST_F(AutoSaveFixture, FirstTripToTheBackgroundWritesTheFile) {
    EXPECT_FALSE(service.ExistsSavedData());
    EXPECT_FALSE(FileExists());
    // Changed in memory only. The test never calls Save(), so a 5 on disk can have come only from
    // the trip.
    service.PersistentData().ProgressData.GlobalLevel = 5;
    GoToBackground();
    engine::SaveFile stored(folder.Path(), "save.json");
    ASSERT_EQ(stored.Load(), engine::SaveFile::LoadResult::Loaded);
    EXPECT_TRUE(stored.Has("SKPD"));
    EXPECT_EQ(stored.ReadString("SKV"), "1.0.0");
    EXPECT_EQ(Start()->PersistentData().ProgressData.GlobalLevel, 5);
}

TEST_F(AutoSaveFixture, DeleteThenGoingToTheBackgroundDoesNotBringTheFileBack) {
    // One full trip first, so that there is a file to delete and auto-saving is known to work.
    GoToBackground();
    ComeBack();
    ASSERT_TRUE(FileExists());
    // Also switches auto-saving off, and coming back does not switch it on again; otherwise the
    // next trip would write the record that is still in memory.
    service.Delete();
    EXPECT_FALSE(FileExists());
    GoToBackground();  // quitting reports these
    EXPECT_FALSE(FileExists());
    ComeBack();
    GoToBackground();
    EXPECT_FALSE(FileExists());
    EXPECT_FALSE(service.AutoSaveEnabled());
}

TEST_F(AutoSaveFixture, NoSaveAfterTheOfflineServiceIsGone) {
    engine::Destroy(offline.GetGameObject());
    // Destruction takes effect at the end of the frame, so the pause is sent when the offline
    // service is already gone. The auto-save service must neither save nor touch the dead object.
    engine.Frame(0.02f);
    engine.SendApplicationPause(true);
    EXPECT_FALSE(FileExists());
}

}  // namespace
