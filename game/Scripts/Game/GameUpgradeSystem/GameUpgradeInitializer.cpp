/*
 * Sells game upgrades for coins and keeps their levels and steps in the persistent data. Construct
 * must run before Awake, which adds the missing records, finds the coin slot and passes its
 * changes on as the update event. A buyer asks UpgradeAvailable and then calls Upgrade, which
 * takes the price, advances the record and raises the upgrade event. Both price through
 * GetCoinPriceFor, so the test and the charge agree for the same level and progress.
 */
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeInitializer.h"

#include "engine/core/Log.h"
#include "game/Scripts/Data/ProgressData.h"
#include "game/Scripts/Data/UpgradingData/UpgradesData.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <limits>

namespace fendrel {

void GameUpgradeInitializer::Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory) {
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
    // These point into the service's own data, so edits to a record land there directly, and that
    // data must outlive this object.
    _upgradesData = &saveLoadService.PersistentData().UpgradesData;
    _progressData = &saveLoadService.PersistentData().ProgressData;
}

void GameUpgradeInitializer::Awake() {
    if (_upgradesData == nullptr || _mainInventory == nullptr) {
        engine::Log::Error("Error. GameUpgradeInitializer is created before its services were injected");
        return;
    }
    for (const GameUpgradeSettings* settings : _gameUpgradeSettings) {
        // Only missing ids get a record, so saved levels survive and settings that share an id
        // share one record. Adding may move the vector's storage, so a pointer from GetUpgradeData
        // must not be held across it.
        if (settings != nullptr && GetUpgradeData(settings->Id()) == nullptr) {
            _upgradesData->UpgradeDatas.emplace_back(settings->Id());
        }
    }
    if (_gameUpgradeSettings.empty() || _gameUpgradeSettings.front() == nullptr) {
        engine::Log::Error("Error. GameUpgradeInitializer has no game upgrades");
        return;
    }
    // One currency serves every upgrade: the first upgrade's.
    if (const InventoryItem* coin = _gameUpgradeSettings.front()->CoinItem()) {
        _coinSlot = _mainInventory->GetInventorySlot(*coin);
    }
    if (_coinSlot == nullptr) {
        engine::Log::Error("Error. The main inventory has no slot for the game upgrades' coins");
        return;
    }
    _coinChanged = _coinSlot->AmountChanged.Subscribe([this](int64_t) { _onUpdate.Invoke(); });
}

void GameUpgradeInitializer::OnDestroy() {
    // The handler captures this object, so a coin change after its destruction would otherwise
    // reach freed memory.
    _coinChanged.Unsubscribe();
}

const GameUpgradeSettings* GameUpgradeInitializer::GetSettings(const std::string& id) const {
    for (const GameUpgradeSettings* settings : _gameUpgradeSettings) {
        if (settings != nullptr && settings->Id() == id) {
            return settings;
        }
    }
    return nullptr;
}

// The first match in the list wins, and a miss sets the output to null instead of leaving its old
// value.
bool GameUpgradeInitializer::TryGetSettingsByStat(StatId statId, const GameUpgradeSettings*& settings) const {
    for (const GameUpgradeSettings* candidate : _gameUpgradeSettings) {
        if (candidate != nullptr && candidate->StatReference() == statId) {
            settings = candidate;
            return true;
        }
    }
    settings = nullptr;
    return false;
}

UpgradeData* GameUpgradeInitializer::GetUpgradeData(const std::string& id) const {
    if (_upgradesData == nullptr) {
        return nullptr;
    }
    for (UpgradeData& record : _upgradesData->UpgradeDatas) {
        if (record.Id == id) {
            return &record;
        }
    }
    return nullptr;
}

int64_t GameUpgradeInitializer::GetCoinPriceFor(const GameUpgradeSettings& settings, int32_t level) const {
    // Mission and chapter are read afresh on each call because the price takes both; without
    // progress data each counts as 1.
    const int32_t mission = _progressData != nullptr ? _progressData->Mission : 1;
    const int32_t chapter = _progressData != nullptr ? _progressData->Chapter : 1;
    const int32_t price = settings.GetCoinPrice(level, mission, chapter);
    if (price < 0) {
        // Paying a negative price would add coins.
        engine::Log::Error("Error. Game upgrade {} prices level {} at {} coins; it counts as 0",
                           settings.Id(), level, price);
        return 0;
    }
    return price;
}

bool GameUpgradeInitializer::UpgradeAvailable(const std::string& id, int32_t level) const {
    const GameUpgradeSettings* settings = GetSettings(id);
    if (settings == nullptr || _coinSlot == nullptr) {
        return false;
    }
    // Holding exactly the price is enough.
    return _coinSlot->CurrentAmount() >= GetCoinPriceFor(*settings, level);
}

// The caller must have tested UpgradeAvailable with the same level, since a short balance is not
// refused here. The level only sets the price; the record advances from its own stored level.
void GameUpgradeInitializer::Upgrade(const std::string& id, int32_t level) {
    const GameUpgradeSettings* settings = GetSettings(id);
    UpgradeData* record = GetUpgradeData(id);
    if (settings == nullptr || record == nullptr) {
        engine::Log::Error("Error. There is no game upgrade {}", id);
        return;
    }
    const int64_t price = GetCoinPriceFor(*settings, level);
    if (_coinSlot != nullptr) {
#ifndef NDEBUG
        if (_coinSlot->CurrentAmount() < price) {
            engine::Log::Warning(
                "Game upgrade {} bought for {} coins with only {}: test UpgradeAvailable first", id, price,
                _coinSlot->CurrentAmount());
        }
#endif
        _coinSlot->AddAmount(-price);
    }
    if (settings->RequiredSteps() <= 0) {
        // Without steps each purchase is a full level, and at the largest int32 value the level
        // stays put instead of overflowing.
        if (record->Level < std::numeric_limits<int32_t>::max()) {
            ++record->Level;
        }
    } else if (++record->Step >= settings->RequiredSteps()) {
        // With 3 required steps, two purchases bring the step to 1 and 2; the third reaches 3,
        // returns it to 0 and adds one level.
        record->Step = 0;
        ++record->Level;
    }
    // Raised last, so listeners that read the record see its new level and step.
    _onUpgrade.Invoke(id);
}

void GameUpgradeInitializer::ResetUpgrades() {
    if (_upgradesData == nullptr) {
        return;
    }
    // Records are reset in place and not removed, so each id keeps its entry; no event is raised
    // and no coins are returned.
    for (UpgradeData& record : _upgradesData->UpgradeDatas) {
        record.Level = 1;
        record.Step = 0;
    }
}

}  // namespace fendrel
