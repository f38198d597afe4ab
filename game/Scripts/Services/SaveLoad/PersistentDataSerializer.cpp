#include "game/Scripts/Services/SaveLoad/PersistentDataSerializer.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace fendrel {

namespace {

using nlohmann::json;

// Where a value sits in the record, for the log ("ProgressData.Mission").
struct FieldPath {
    const FieldPath* parent = nullptr;
    std::string_view name;
    std::string Text() const {
        std::string head = parent != nullptr ? parent->Text() : std::string();
        if (head.empty()) {
            return std::string(name);
        }
        return head + (name.starts_with('[') ? "" : ".") + std::string(name);
    }
};

void ReportWrongType(const FieldPath& path, const json& value, std::string_view expected) {
    engine::Log::Error("Error. Saved {} holds a {} where {} belongs; the default is kept", path.Text(),
                       value.type_name(), expected);
}

bool ReadValue(const json& v, bool& out) {
    if (!v.is_boolean()) {
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool ReadValue(const json& v, int32_t& out) {
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) {
            return false;
        }
        out = int32_t(u);
        return true;
    }
    if (!v.is_number_integer()) {
        return false;
    }
    int64_t i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    out = int32_t(i);
    return true;
}

bool ReadValue(const json& v, int64_t& out) {
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) {
            return false;
        }
        out = int64_t(u);
        return true;
    }
    if (!v.is_number_integer()) {
        return false;
    }
    out = v.get<int64_t>();
    return true;
}

bool ReadValue(const json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    out = v.get<float>();
    return true;
}

bool ReadValue(const json& v, std::string& out) {
    if (!v.is_string()) {
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool ReadValue(const json& v, std::optional<std::string>& out) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_string()) {
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool ReadValue(const json& v, DailyRewardData::DateTime& out) {
    return v.is_string() && PersistentDataSerializer::ParseDate(v.get_ref<const json::string_t&>(), out);
}

const char* Expected(const bool*) {
    return "a boolean";
}
const char* Expected(const int32_t*) {
    return "a 32-bit integer";
}
const char* Expected(const int64_t*) {
    return "a 64-bit integer";
}
const char* Expected(const float*) {
    return "a number";
}
const char* Expected(const std::string*) {
    return "a string";
}
const char* Expected(const std::optional<std::string>*) {
    return "a string or null";
}
const char* Expected(const DailyRewardData::DateTime*) {
    return "a date (YYYY-MM-DDTHH:MM:SS)";
}

// A plain field: absent keeps the default; present with the wrong type keeps it too, with a log.
template <class T>
void Field(const json& record, std::string_view key, T& field, const FieldPath& parent) {
    auto it = record.find(key);
    if (it == record.end()) {
        return;
    }
    T value = field;
    if (ReadValue(*it, value)) {
        field = std::move(value);
    } else {
        ReportWrongType(FieldPath{&parent, key}, *it, Expected(&field));
    }
}

// A nested record: read only when stored as an object.
template <class R, class ReadFn>
void Record(const json& record, std::string_view key, R& field, const FieldPath& parent, ReadFn read) {
    auto it = record.find(key);
    if (it == record.end()) {
        return;
    }
    FieldPath path{&parent, key};
    if (!it->is_object()) {
        ReportWrongType(path, *it, "an object");
        return;
    }
    read(*it, field, path);
}

// A list of records: the stored list replaces the default (empty) one; entries that are not objects
// are skipped.
template <class List, class ReadFn>
void RecordList(const json& record, std::string_view key, List& list, const FieldPath& parent, ReadFn read) {
    auto it = record.find(key);
    if (it == record.end()) {
        return;
    }
    FieldPath path{&parent, key};
    if (!it->is_array()) {
        ReportWrongType(path, *it, "a list");
        return;
    }
    list.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        std::string index = "[" + std::to_string(i) + "]";
        FieldPath entryPath{&path, index};
        if (!entry.is_object()) {
            ReportWrongType(entryPath, entry, "an object");
            continue;
        }
        read(entry, list.emplace_back(), entryPath);
    }
}

void ReadProgress(const json& j, ProgressData& d, const FieldPath& p) {
    Field(j, "GlobalLevel", d.GlobalLevel, p);
    Field(j, "Mission", d.Mission, p);
    Field(j, "Chapter", d.Chapter, p);
    Field(j, "ChapterLevel", d.ChapterLevel, p);
    Field(j, "MissionLevel", d.MissionLevel, p);
}

void ReadSettings(const json& j, SettingsData& d, const FieldPath& p) {
    Field(j, "IsVibrationOn", d.IsVibrationOn, p);
    Field(j, "IsMusicOn", d.IsMusicOn, p);
    Field(j, "IsSFXOn", d.IsSFXOn, p);
    Field(j, "SFXValue", d.SFXValue, p);
    Field(j, "MusicValue", d.MusicValue, p);
    Field(j, "IsInverseControlOn", d.IsInverseControlOn, p);
}

void ReadSlot(const json& j, InventorySlotData& d, const FieldPath& p) {
    Field(j, "Id", d.Id, p);
    Field(j, "CurrentAmount", d.CurrentAmount, p);
    Field(j, "MaxAmount", d.MaxAmount, p);
}

void ReadInventory(const json& j, InventoryData& d, const FieldPath& p) {
    Field(j, "Id", d.Id, p);
    RecordList(j, "SlotsDatas", d.SlotsDatas, p, ReadSlot);
}

void ReadInventories(const json& j, InventoriesDatas& d, const FieldPath& p) {
    RecordList(j, "InventoryDatas", d.InventoryDatas, p, ReadInventory);
}

void ReadUpgrade(const json& j, UpgradeData& d, const FieldPath& p) {
    Field(j, "Id", d.Id, p);
    Field(j, "Initial", d.Initial, p);
    Field(j, "Level", d.Level, p);
    Field(j, "Step", d.Step, p);
}

void ReadUpgrades(const json& j, UpgradesData& d, const FieldPath& p) {
    RecordList(j, "UpgradeDatas", d.UpgradeDatas, p, ReadUpgrade);
}

void ReadAircraft(const json& j, AircraftData& d, const FieldPath& p) {
    Field(j, "Id", d.Id, p);
    Field(j, "Level", d.Level, p);
    Field(j, "UnlockCards", d.UnlockCards, p);
    Field(j, "IsUnlocking", d.IsUnlocking, p);
    Field(j, "IsUnlocked", d.IsUnlocked, p);
    Field(j, "IsEquipped", d.IsEquipped, p);
}

void ReadAircrafts(const json& j, AircraftDatas& d, const FieldPath& p) {
    RecordList(j, "AircraftDataList", d.AircraftDataList, p, ReadAircraft);
}

void ReadWeapon(const json& j, WeaponData& d, const FieldPath& p) {
    Field(j, "Id", d.Id, p);
    Field(j, "IsUnlocked", d.IsUnlocked, p);
}

void ReadWeapons(const json& j, WeaponDatas& d, const FieldPath& p) {
    RecordList(j, "WeaponDataList", d.WeaponDataList, p, ReadWeapon);
}

void ReadSkill(const json& j, SkillData& d, const FieldPath& p) {
    Field(j, "Id", d.Id, p);
    Field(j, "Level", d.Level, p);
    Field(j, "UnlockCards", d.UnlockCards, p);
    Field(j, "IsUnlocking", d.IsUnlocking, p);
    Field(j, "IsUnlocked", d.IsUnlocked, p);
}

void ReadSkills(const json& j, SkillDatas& d, const FieldPath& p) {
    RecordList(j, "SkillDataList", d.SkillDataList, p, ReadSkill);
}

void ReadDailyReward(const json& j, DailyRewardData& d, const FieldPath& p) {
    Field(j, "Completed", d.Completed, p);
    Field(j, "Claimed", d.Claimed, p);
    Field(j, "Date", d.Date, p);
}

void ReadModeLeaderboard(const json& j, ModeLeaderboardData& d, const FieldPath& p) {
    Field(j, "Mode", d.Mode, p);
    Field(j, "Claimed", d.Claimed, p);
}

void ReadLeaderboard(const json& j, LeaderboardData& d, const FieldPath& p) {
    RecordList(j, "ModesData", d.ModesData, p, ReadModeLeaderboard);
}

void ReadTutorialProgress(const json& j, TutorialProgressData& d, const FieldPath& p) {
    auto it = j.find("PassedTutorialIds");
    if (it == j.end()) {
        return;
    }
    FieldPath path{&p, "PassedTutorialIds"};
    if (!it->is_array()) {
        ReportWrongType(path, *it, "a list");
        return;
    }
    d.PassedTutorialIds.clear();
    for (const json& id : *it) {
        if (id.is_string()) {
            d.PassedTutorialIds.push_back(id.get<std::string>());
        } else {
            ReportWrongType(path, id, "a list of strings");
        }
    }
}

json WriteSlot(const InventorySlotData& d) {
    return {{"Id", d.Id}, {"CurrentAmount", d.CurrentAmount}, {"MaxAmount", d.MaxAmount}};
}

template <class List, class WriteFn>
json WriteList(const List& list, WriteFn write) {
    json out = json::array();
    for (const auto& entry : list) {
        out.push_back(write(entry));
    }
    return out;
}

json WriteInventory(const InventoryData& d) {
    return {{"Id", d.Id}, {"SlotsDatas", WriteList(d.SlotsDatas, WriteSlot)}};
}

json WriteUpgrade(const UpgradeData& d) {
    return {{"Id", d.Id}, {"Initial", d.Initial}, {"Level", d.Level}, {"Step", d.Step}};
}

json WriteAircraft(const AircraftData& d) {
    return {{"Id", d.Id},
            {"Level", d.Level},
            {"UnlockCards", d.UnlockCards},
            {"IsUnlocking", d.IsUnlocking},
            {"IsUnlocked", d.IsUnlocked},
            {"IsEquipped", d.IsEquipped}};
}

json WriteWeapon(const WeaponData& d) {
    json id = d.Id ? json(*d.Id) : json(nullptr);
    return {{"Id", id}, {"IsUnlocked", d.IsUnlocked}};
}

json WriteSkill(const SkillData& d) {
    return {{"Id", d.Id},
            {"Level", d.Level},
            {"UnlockCards", d.UnlockCards},
            {"IsUnlocking", d.IsUnlocking},
            {"IsUnlocked", d.IsUnlocked}};
}

json WriteModeLeaderboard(const ModeLeaderboardData& d) {
    return {{"Mode", d.Mode}, {"Claimed", d.Claimed}};
}

// Fixed-width digits from `text` at `pos`; false when they are not all digits.
bool Digits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + count, out);
    return ec == std::errc() && end == text.data() + pos + count;
}

} // namespace

std::string PersistentDataSerializer::ToJson(const PersistentData& data) {
    const ProgressData& progress = data.ProgressData;
    const SettingsData& settings = data.SettingsData;
    const DailyRewardData& daily = data.DailyRewardData;
    json j = {
        {"ProgressData",
         {{"GlobalLevel", progress.GlobalLevel},
          {"Mission", progress.Mission},
          {"Chapter", progress.Chapter},
          {"ChapterLevel", progress.ChapterLevel},
          {"MissionLevel", progress.MissionLevel}}},
        {"SettingsData",
         {{"IsVibrationOn", settings.IsVibrationOn},
          {"IsMusicOn", settings.IsMusicOn},
          {"IsSFXOn", settings.IsSFXOn},
          {"SFXValue", settings.SFXValue},
          {"MusicValue", settings.MusicValue},
          {"IsInverseControlOn", settings.IsInverseControlOn}}},
        {"InventoriesDatas",
         {{"InventoryDatas", WriteList(data.InventoriesDatas.InventoryDatas, WriteInventory)}}},
        {"UpgradesData", {{"UpgradeDatas", WriteList(data.UpgradesData.UpgradeDatas, WriteUpgrade)}}},
        {"AircraftDatas",
         {{"AircraftDataList", WriteList(data.AircraftDatas.AircraftDataList, WriteAircraft)}}},
        {"WeaponDatas", {{"WeaponDataList", WriteList(data.WeaponDatas.WeaponDataList, WriteWeapon)}}},
        {"SkillDatas", {{"SkillDataList", WriteList(data.SkillDatas.SkillDataList, WriteSkill)}}},
        {"DailyRewardData",
         {{"Completed", daily.Completed}, {"Claimed", daily.Claimed}, {"Date", FormatDate(daily.Date)}}},
        {"LeaderboardData", {{"ModesData", WriteList(data.LeaderboardData.ModesData, WriteModeLeaderboard)}}},
        {"TutorialProgressData", {{"PassedTutorialIds", data.TutorialProgressData.PassedTutorialIds}}},
    };
    return j.dump();
}

bool PersistentDataSerializer::FromJson(std::string_view text, PersistentData& data) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return false;
    }
    const FieldPath root{nullptr, "PersistentData"};
    Record(j, "ProgressData", data.ProgressData, root, ReadProgress);
    Record(j, "SettingsData", data.SettingsData, root, ReadSettings);
    Record(j, "InventoriesDatas", data.InventoriesDatas, root, ReadInventories);
    Record(j, "UpgradesData", data.UpgradesData, root, ReadUpgrades);
    Record(j, "AircraftDatas", data.AircraftDatas, root, ReadAircrafts);
    Record(j, "WeaponDatas", data.WeaponDatas, root, ReadWeapons);
    Record(j, "SkillDatas", data.SkillDatas, root, ReadSkills);
    Record(j, "DailyRewardData", data.DailyRewardData, root, ReadDailyReward);
    Record(j, "LeaderboardData", data.LeaderboardData, root, ReadLeaderboard);
    Record(j, "TutorialProgressData", data.TutorialProgressData, root, ReadTutorialProgress);
    return true;
}

std::string PersistentDataSerializer::FormatDate(DailyRewardData::DateTime date) {
    using namespace std::chrono;
    // Ticks of 100 ns, the finest a saved date keeps.
    using Ticks = duration<int64_t, std::ratio<1, 10000000>>;
    const sys_days day = floor<days>(date);
    const year_month_day ymd(day);
    const Ticks sinceMidnight = floor<Ticks>(date - day);
    const hh_mm_ss<Ticks> time(sinceMidnight);
    const int64_t fraction = (time.subseconds()).count();
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", int(ymd.year()),
                                   unsigned(ymd.month()), unsigned(ymd.day()), time.hours().count(),
                                   time.minutes().count(), time.seconds().count());
    if (fraction != 0) {
        text += fmt::format(".{:07}", fraction);
    }
    return text;
}

bool PersistentDataSerializer::ParseDate(std::string_view text, DailyRewardData::DateTime& date) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' ||
        !Digits(text, 17, 2, s)) {
        return false;
    }
    size_t pos = 19;
    int64_t ticks = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (digits < 7) {
                ticks = ticks * 10 + (text[pos] - '0');
            }
            ++digits;
            ++pos;
        }
        if (digits == 0) {
            return false;
        }
        for (; digits < 7; ++digits) {
            ticks *= 10;
        }
    }
    // A zone mark, if a hand-edited file carries one, may only say UTC.
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    }
    if (pos != text.size()) {
        return false;
    }
    const year_month_day ymd{year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) {
        return false;
    }
    using Ticks = duration<int64_t, std::ratio<1, 10000000>>;
    auto value = sys_days(ymd) + hours(h) + minutes(mi) + seconds(s) + Ticks(ticks);
    date = time_point_cast<DailyRewardData::DateTime::duration>(value);
    return true;
}

} // namespace fendrel
