/*
 * Counts the day's completed steps and pays out loot boxes for the thresholds reached. Complete
 * raises the count, TryClaim turns it into boxes, and both work on the saved data that Construct
 * must supply first. Neither looks at the clock: a finished day is cleared when Initialize or
 * UpdateDailyResetTime runs, so one of these has to come before the day's first step.
 */
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardManager.h"

#include "engine/core/Log.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <algorithm>
#include <vector>

namespace fendrel {

void DailyRewardManager::Construct(ISaveLoadService& saveLoadService, ILootManager& lootManager,
                                   engine::IClock* clock) {
    PersistentData& data = saveLoadService.PersistentData();
    _dailyRewardData = &data.DailyRewardData;
    _tutorialProgressData = &data.TutorialProgressData;
    _lootManager = &lootManager;
    // The fallback is the manager's own member, so _clock is set whenever _dailyRewardData is; the
    // methods that read the time check only the latter.
    _clock = clock != nullptr ? clock : &_systemClock;
}

int32_t DailyRewardManager::Completed() const {
    return _dailyRewardData != nullptr ? _dailyRewardData->Completed : 0;
}

int32_t DailyRewardManager::Claimed() const {
    return _dailyRewardData != nullptr ? _dailyRewardData->Claimed : 0;
}

std::chrono::system_clock::time_point DailyRewardManager::ResetDateTime() const {
    return _dailyRewardData != nullptr ? _dailyRewardData->Date : std::chrono::system_clock::time_point{};
}

void DailyRewardManager::Initialize() {
    UpdateDailyResetTime();
}

void DailyRewardManager::Complete(int value) {
    if (_dailyRewardData == nullptr || _tutorialProgressData == nullptr) {
        return;
    }
    const std::vector<std::string>& passed = _tutorialProgressData->PassedTutorialIds;
    if (std::find(passed.begin(), passed.end(), TutorialsManager::GameplayIntroTutorialId) == passed.end()) {
        return;  // the introductory level never counts
    }
    _dailyRewardData->Completed += value;
    _onUpdate.Invoke();
}

// Returns -1 when there is no data, no settings or no tier left, 0 when tiers remain but none is
// reached, and otherwise the number of tiers claimed.
int32_t DailyRewardManager::TryClaim() {
    if (_dailyRewardData == nullptr) {
        return -1;
    }
    const int32_t count = _dailyRewardSettings != nullptr
                              ? static_cast<int32_t>(_dailyRewardSettings->LootBoxReward().Count())
                              : 0;
    // Also covers missing settings: count is then 0, so a Claimed of 0 or more returns before the
    // loop dereferences the pointer.
    if (_dailyRewardData->Claimed >= count) {
        return -1;
    }
    std::vector<Rarity> due;
    int32_t position = 0;
    for (const auto& pair : _dailyRewardSettings->LootBoxReward()) {
        // Claimed doubles as a position in the table, which needs thresholds in rising order. With
        // thresholds 1, 3 and 5, Completed 3 and Claimed 1, only the second tier is due and
        // Claimed becomes 2.
        if (position >= _dailyRewardData->Claimed && _dailyRewardData->Completed >= pair.Key) {
            due.push_back(pair.Value);
        }
        ++position;
    }
    if (_lootManager != nullptr) {
        for (Rarity rarity : due) {
            _lootManager->AddBox(rarity);
        }
        _lootManager->RequireLootBoxDisplay();
    }
    const int32_t claimed = static_cast<int32_t>(due.size());
    _dailyRewardData->Claimed += claimed;
    _onUpdate.Invoke();
    return claimed;
}

void DailyRewardManager::UpdateDailyResetTime() {
    if (_dailyRewardData == nullptr) {
        return;
    }
    // Date holds the moment the day ends, and reaching it exactly already counts as a new day.
    if (_dailyRewardData->Date - _clock->UtcNow() <= std::chrono::seconds(0)) {
        Reset();
    }
}

void DailyRewardManager::Reset() {
    if (_dailyRewardData == nullptr) {
        return;
    }
    _dailyRewardData->Completed = 0;
    _dailyRewardData->Claimed = 0;
    // Counted from the current time, not from the old date, so several missed days lead to a
    // single reset.
    _dailyRewardData->Date = DailyRewardData::ComingUtcMidnight(_clock->UtcNow());
    _onUpdate.Invoke();
}

}  // namespace fendrel
