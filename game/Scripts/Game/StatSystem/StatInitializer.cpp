/*
 * Builds the level's stats from the equipped aircraft's card, the saved game upgrades and the
 * chapter and mission bonus, and then lets the level change them. Construct has to run before
 * Awake, which subscribes to the upgrade and equip events; each of these leads to Initialize,
 * which rebuilds the whole map and raises _onInitialized. Between rebuilds, changes go to the
 * shared Stat objects, and _onStatChanged tells listeners which id to read again. Power depends on
 * the weapon value and the count, so a change of Count also recomputes it.
 */
#include "game/Scripts/Game/StatSystem/StatInitializer.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Data/AircraftsData/AircraftData.h"
#include "game/Scripts/Data/UpgradingData/UpgradeData.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettings.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace fendrel {

namespace {

// The capacity walk counts at most this many levels, whatever the upgrade's maximum value.
constexpr int64_t CapacityLevelLimit = 1000;

// The level after the current one: 3.0 gives 4. The largest int32 is returned unchanged, because
// adding 1 to it would overflow.
int32_t NextLevel(float current) {
    const int32_t whole = engine::SaturateCast<int32_t>(current);
    return whole < std::numeric_limits<int32_t>::max() ? whole + 1 : whole;
}

}  // namespace

void StatInitializer::Construct(ISaveLoadService& saveLoadService,
                                IGameUpgradeInitializer& gameUpgradeInitializer,
                                IAircraftInitializer& aircraftInitializer, IChapterManager& chapterManager) {
    _saveLoadService = &saveLoadService;
    _gameUpgradeInitializer = &gameUpgradeInitializer;
    _aircraftInitializer = &aircraftInitializer;
    _chapterManager = &chapterManager;
}

// Only subscribes; the map stays empty until Initialize is called directly or by one of these
// events. Without the two services there is nothing to listen to, so it stops after the log.
void StatInitializer::Awake() {
    _stats.clear();
    if (_gameUpgradeInitializer == nullptr || _aircraftInitializer == nullptr) {
        engine::Log::Error("Error. StatInitializer is created before its services were injected");
        return;
    }
    _gameUpgraded =
        _gameUpgradeInitializer->OnUpgrade().Subscribe([this](const std::string& id) { OnGameUpgrade(id); });
    _aircraftEquipped = _aircraftInitializer->OnEquip().Subscribe([this] { Initialize(); });
    _aircraftUpgraded = _aircraftInitializer->OnUpgrade().Subscribe([this] { Initialize(); });
}

// The handlers capture this, so they must be gone before the object is.
void StatInitializer::OnDestroy() {
    _gameUpgraded.Unsubscribe();
    _aircraftEquipped.Unsubscribe();
    _aircraftUpgraded.Unsubscribe();
}

// Rebuilds first, so that a listener to the changed stat already reads the new value.
// _onInitialized is therefore raised before _onStatChanged.
void StatInitializer::OnGameUpgrade(const std::string& id) {
    Initialize();
    if (const GameUpgradeSettings* settings = _gameUpgradeInitializer->GetSettings(id)) {
        _onStatChanged.Invoke(settings->StatReference());
    }
}

// Writes `level` only on success, so callers give it a starting value. A null result means there
// is no equipped record or no settings for it; `log` lets a caller take that quietly.
const AircraftCardUpgrade* StatInitializer::EquippedCard(int32_t& level, bool log) const {
    const AircraftData* record =
        _aircraftInitializer != nullptr ? _aircraftInitializer->GetEquippedAircraftData() : nullptr;
    if (record == nullptr) {
        if (log) {
            engine::Log::Error("Error. There is no aircraft record to build the stats from");
        }
        return nullptr;
    }
    const AircraftSettings* settings = _aircraftInitializer->GetSettings(record->Id);
    if (settings == nullptr) {
        if (log) {
            engine::Log::Error("Error. The equipped aircraft {} has no settings to build the stats from",
                               record->Id);
        }
        return nullptr;
    }
    level = record->Level;
    return &settings->Upgrade();
}

const GameUpgradeSettings* StatInitializer::UpgradeFor(StatId id) const {
    const GameUpgradeSettings* settings = nullptr;
    if (_gameUpgradeInitializer != nullptr) {
        _gameUpgradeInitializer->TryGetSettingsByStat(id, settings);
    }
    return settings;
}

// Reads _gameUpgradeInitializer unchecked: callers pass an upgrade obtained from UpgradeFor, which
// finds none without that service. An upgrade with no saved record counts as level 1.
int32_t StatInitializer::SavedLevel(const GameUpgradeSettings& upgrade) const {
    const UpgradeData* record = _gameUpgradeInitializer->GetUpgradeData(upgrade.Id());
    return record != nullptr ? record->Level : 1;
}

// The bonus is added to the level, not to the value: saved level 3 with a bonus of 2 reads the
// value for level 5.
float StatInitializer::WeaponValue() const {
    const GameUpgradeSettings* weapon = UpgradeFor(StatId::Weapon);
    if (weapon == nullptr) {
        return 0.0f;
    }
    return weapon->GetValueFor(SavedLevel(*weapon) + CalculateWeaponProgressionLevel());
}

// Spends the upgrade's total on one level after another. With needs of 10, 20 and 30 and a total
// of 35, levels 1 and 2 leave 5, which cannot pay for level 3, so the result is 2 levels and
// progress 5.
StatInitializer::CapacityProgress StatInitializer::CalculateCapacityProgress(
    const GameUpgradeSettings& upgrade) const {
    float total = upgrade.GetValueFor(SavedLevel(upgrade));
    const int64_t maxValue = upgrade.MaxValue();
    // No level can be completed here, so the whole total, if positive, becomes progress.
    if (maxValue <= 0) {
        return {0.0f, engine::Mathf::Max(total, 0.0f)};
    }
    const int64_t last = std::min(maxValue, CapacityLevelLimit);
    int64_t levels = 0;
    for (int64_t level = 1; level <= last; ++level) {
        const float need = upgrade.GetAdditionalValueFor(static_cast<int32_t>(level));
        // A remainder that exactly equals the need still completes the level, leaving progress 0.
        if (total - need < 0.0f) {
            break;
        }
        total -= need;
        levels = level;
    }
    return {static_cast<float>(levels), engine::Mathf::Max(total, 0.0f)};
}

void StatInitializer::Initialize() {
    int32_t level = 1;
    const AircraftCardUpgrade* card = EquippedCard(level, true);
    if (card == nullptr) {
        return;  // the stats of the last good build stay
    }
    const float damage = card->GetValueFor(StatId::Damage, level);
    float fireRate = card->GetValueFor(StatId::FireRate, level);
    float range = card->GetValueFor(StatId::Range, level);
    float income = card->GetValueFor(StatId::Income, level);

    // Fire rate and range upgrades count at level 1, whatever level was bought.
    if (const GameUpgradeSettings* upgrade = UpgradeFor(StatId::FireRate)) {
        fireRate += upgrade->GetValueFor(1);
    }
    if (const GameUpgradeSettings* upgrade = UpgradeFor(StatId::Range)) {
        range += upgrade->GetValueFor(1);
    }
    CapacityProgress capacity;
    if (const GameUpgradeSettings* upgrade = UpgradeFor(StatId::Capacity)) {
        capacity = CalculateCapacityProgress(*upgrade);
    }
    if (const GameUpgradeSettings* upgrade = UpgradeFor(StatId::Income)) {
        income += upgrade->GetValueFor(SavedLevel(*upgrade));
    }
    const float weapon = WeaponValue();
    // Without a Count upgrade there is one weapon, so Power still includes the weapon value once.
    int32_t count = 1;
    if (const GameUpgradeSettings* upgrade = UpgradeFor(StatId::Count)) {
        count = engine::SaturateCast<int32_t>(upgrade->GetValueFor(SavedLevel(*upgrade)));
    }

    // Power for damage 10, weapon value 4 and count 3 is 10 + 4 * 3 = 22.
    const std::pair<StatId, float> values[] = {
        {StatId::Damage, damage},
        {StatId::FireRate, fireRate},
        {StatId::Range, range},
        {StatId::Income, income},
        {StatId::Capacity, capacity.levels},
        {StatId::Count, static_cast<float>(count)},
        {StatId::Power, damage + weapon * static_cast<float>(count)},
    };
    // Every build is made of new stats, so that what was handed out keeps the old build. A stat
    // that nobody else holds or listens to cannot tell a new one from itself made new again: it is
    // reused, and a coin change (which rebuilds) costs no allocation.
    const bool reusable =
        _stats.size() == std::size(values) && std::all_of(values, std::end(values), [&](const auto& v) {
            const auto it = _stats.find(v.first);
            return it != _stats.end() && it->second.use_count() == 1 &&
                   it->second->OnStatModify.HandlerCount() == 0;
        });
    // The size test matters because GetStat can add an id that is not in this table; the map is
    // then replaced and the extra stat dropped. The very first build also takes the other branch,
    // as the map is empty.
    if (reusable) {
        for (const auto& [id, value] : values) {
            Stat& stat = *_stats.find(id)->second;
            // Clearing comes before the new base is set, so no old modifier survives into this
            // build. It keeps the progress, which therefore needs its own reset before the
            // capacity's is added below.
            stat.ClearModifiers();
            stat.SetValue(value);
            stat.SetProgress(0.0f);
        }
    } else {
        std::map<StatId, std::shared_ptr<Stat>> stats;
        for (const auto& [id, value] : values) {
            stats.emplace(id, std::make_shared<Stat>(id, value, false));
        }
        // Swapped in only when complete. Holders of an old stat keep it alive through their
        // shared_ptr, but it is no longer updated from here.
        _stats = std::move(stats);
    }
    // Both branches leave the progress at 0, so adding here amounts to setting it. It is done
    // before the event so that listeners see the capacity complete.
    _stats.find(StatId::Capacity)->second->AddProgress(capacity.progress);
    _onInitialized.Invoke();
}

float StatInitializer::GetStatValue(StatId id) const {
    const auto it = _stats.find(id);
    return it != _stats.end() ? it->second->CurrentValue() : 0.0f;
}

float StatInitializer::GetUpgradeValue(StatId id, int32_t level) const {
    const GameUpgradeSettings* upgrade = UpgradeFor(id);
    if (upgrade == nullptr) {
        return 0.0f;
    }
    // An explicit level is used as given, without the chapter and mission bonus even for the
    // weapon.
    if (level >= 1) {
        return upgrade->GetValueFor(level);
    }
    int32_t saved = SavedLevel(*upgrade);
    if (upgrade->StatReference() == StatId::Weapon) {
        saved += CalculateWeaponProgressionLevel();
    }
    // Capacity answers with completed levels instead of the upgrade's raw value: needs of 10 and
    // 20 against a total of 35 give 2 when the third need is above 5.
    if (upgrade->StatReference() == StatId::Capacity) {
        return CalculateCapacityProgress(*upgrade).levels;
    }
    return upgrade->GetValueFor(saved);
}

// For Capacity this is the saved level of the upgrade, not the completed levels that
// GetUpgradeValue returns.
int32_t StatInitializer::GetUpgradeLevel(StatId id) const {
    const GameUpgradeSettings* upgrade = UpgradeFor(id);
    if (upgrade == nullptr) {
        return 1;
    }
    int32_t level = SavedLevel(*upgrade);
    if (upgrade->StatReference() == StatId::Weapon) {
        level += CalculateWeaponProgressionLevel();
    }
    return level;
}

void StatInitializer::AddStatModifier(StatId id, std::shared_ptr<StatModifier> modifier) {
    // Before the first build the modifier is dropped silently; once stats exist, an unknown id is
    // logged.
    if (_stats.empty()) {
        return;
    }
    const auto it = _stats.find(id);
    if (it == _stats.end()) {
        engine::Log::Error("Stat {} not found!", StatIdName(id));
        return;
    }
    it->second->AddModifier(std::move(modifier));
}

void StatInitializer::ReserveStatModifiers(StatId id, size_t count) {
    const auto it = _stats.find(id);
    if (it != _stats.end()) {
        it->second->ReserveModifiers(count);
    }
}

void StatInitializer::AddStatValue(StatId id, float value, float progress) {
    const auto it = _stats.find(id);
    if (it == _stats.end()) {
        return;
    }
    Stat& stat = *it->second;
    if (id == StatId::Count) {
        UpdatePowerStat();
    } else if (id == StatId::Capacity) {
        if (const GameUpgradeSettings* upgrade = UpgradeFor(StatId::Capacity)) {
            // The need is that of the level being worked toward. At capacity 3 with progress 8, a
            // need of 12 for level 4 and 5 more progress, 13 reaches it: capacity becomes 4 and
            // progress 0.
            const float need = upgrade->GetAdditionalValueFor(NextLevel(stat.CurrentValue()));
            stat.AddProgress(progress);
            if (stat.CurrentProgress() >= need) {
                // One level per call; what exceeds the need is not carried over.
                stat.SetProgress(0.0f);
                // Raises OnStatModify, so the progress is reset first and handlers see the new
                // level with an empty progress.
                stat.AddValue(1.0f);
            }
        }
    } else {
        stat.AddValue(value);
    }
    _onStatChanged.Invoke(id);
}

void StatInitializer::SetStatValue(StatId id, float value, float progress) {
    (void)progress;
    const auto it = _stats.find(id);
    if (it != _stats.end()) {
        // Stat::SetValue raises no event of its own, so the one at the end is what tells
        // listeners. For Count, Power is brought up to date before that, so both can be read
        // together.
        it->second->SetValue(value);
        if (id == StatId::Count) {
            UpdatePowerStat();
        }
    }
    _onStatChanged.Invoke(id);
}

// The caller shares ownership, and while it holds the stat, Initialize makes new stats instead of
// reusing this one.
std::shared_ptr<Stat> StatInitializer::GetStat(StatId id) {
    auto it = _stats.find(id);
    if (it == _stats.end()) {
        it = _stats.emplace(id, std::make_shared<Stat>(id, 0.0f, false)).first;
    }
    return it->second;
}

int32_t StatInitializer::CalculateWeaponProgressionLevel() const {
    const int32_t chapter = _chapterManager != nullptr ? _chapterManager->CurrentChapterNumber() : 1;
    const int32_t mission = _chapterManager != nullptr ? _chapterManager->CurrentMissionNumber() : 1;
    const float byChapter = _chapterWeaponLevelProgression != nullptr
                                ? _chapterWeaponLevelProgression->GetProgressionValue(chapter)
                                : 0.0f;
    const float byMission = _missionWeaponLevelProgression != nullptr
                                ? _missionWeaponLevelProgression->GetProgressionValue(mission)
                                : 0.0f;
    // The parts are summed before rounding down, so 0.6 and 0.7 give 1, where rounding each would
    // give 0. A missing progression adds 0, and without a chapter manager chapter 1 and mission 1
    // are used.
    return engine::Mathf::FloorToInt(byChapter + byMission);
}

// Takes the damage from the card, so changes made to the Damage stat during the level do not enter
// Power. The count is the stat's current value, modifiers included. GetStat makes either stat when
// missing, and a missing card counts as damage 0.
void StatInitializer::UpdatePowerStat() {
    std::shared_ptr<Stat> power = GetStat(StatId::Power);
    int32_t level = 1;
    const AircraftCardUpgrade* card = EquippedCard(level, false);
    const float damage = card != nullptr ? card->GetValueFor(StatId::Damage, level) : 0.0f;
    const int32_t count = engine::SaturateCast<int32_t>(GetStat(StatId::Count)->CurrentValue());
    power->SetValue(damage + static_cast<float>(count) * WeaponValue());
    _onStatChanged.Invoke(StatId::Power);
}

}  // namespace fendrel
