#pragma once
// The one saved record of the game. Its owners keep references into it from the moment they are
// injected, so it is made once, at the first load, and never replaced for the rest of the run.
#include "engine/assets/FieldVisitor.h"
#include "game/Scripts/Data/AircraftsData/AircraftDatas.h"
#include "game/Scripts/Data/DailyRewardingData/DailyRewardData.h"
#include "game/Scripts/Data/InventoringData/InventoriesDatas.h"
#include "game/Scripts/Data/LeaderboardingData/LeaderboardData.h"
#include "game/Scripts/Data/ProgressData.h"
#include "game/Scripts/Data/SettingsData.h"
#include "game/Scripts/Data/SkillsData/SkillDatas.h"
#include "game/Scripts/Data/TutorialProgressData.h"
#include "game/Scripts/Data/UpgradingData/UpgradesData.h"
#include "game/Scripts/Data/WeaponsData/WeaponDatas.h"

namespace fendrel {

// Each field is named after its record type, as stored; the types are spelled in full for that reason.
struct PersistentData {
    fendrel::ProgressData ProgressData;
    fendrel::SettingsData SettingsData;
    fendrel::InventoriesDatas InventoriesDatas;
    fendrel::UpgradesData UpgradesData;
    fendrel::AircraftDatas AircraftDatas;
    fendrel::WeaponDatas WeaponDatas;
    fendrel::SkillDatas SkillDatas;
    fendrel::DailyRewardData DailyRewardData;
    fendrel::LeaderboardData LeaderboardData;
    fendrel::TutorialProgressData TutorialProgressData;

    // The daily reset is then at the clock's epoch, already past: the first reset check starts a day.
    PersistentData() = default;
    // Every sub-record at its defaults; the daily reset falls on the coming UTC midnight.
    explicit PersistentData(fendrel::DailyRewardData::DateTime utcNow) : DailyRewardData(utcNow) {}

    ENGINE_SETTINGS_FIELDS(PersistentData, ProgressData, SettingsData, InventoriesDatas, UpgradesData,
                           AircraftDatas, WeaponDatas, SkillDatas, DailyRewardData, LeaderboardData,
                           TutorialProgressData)
};

}  // namespace fendrel
