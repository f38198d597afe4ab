/*
 * Matches saved aircraft records with the roster through a map from id to settings, which Awake
 * fills; most queries skip a record whose id is not in that map. Construct has to run before
 * Awake, which then adds records, picks the aircraft to unlock, finds the inventory slots and
 * subscribes to them, in that order. A change in the unlock card slot flows through
 * OnCardUnlockChanged into AddUnlockCards, which may move on to the next aircraft. Changes in
 * coins or upgrade cards only raise the upgrade event, so that listeners can ask again what is
 * affordable.
 */
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Data/AircraftsData/AircraftDatas.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <limits>

namespace fendrel {

namespace {

// These two are returned by reference when there is nothing to return, so they have to outlive the
// call.
const std::vector<const AircraftSettings*> NoAircraft;
const std::string NoId;

InventorySlot* SlotOf(IInventory& inventory, const InventoryItem* item) {
    return item != nullptr ? inventory.GetInventorySlot(*item) : nullptr;
}

}  // namespace

void AircraftInitializer::Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory) {
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
    // Points into the save service's own data, so edits to a record are edits to the save, and the
    // service has to outlive this component.
    _aircraftDatas = &saveLoadService.PersistentData().AircraftDatas;
}

void AircraftInitializer::Awake() {
    if (_aircraftDatas == nullptr || _mainInventory == nullptr) {
        engine::Log::Error("Error. AircraftInitializer is created before its services were injected");
        return;
    }
    _aircraftsMap.clear();
    for (const AircraftSettings* settings : AircraftSettingsArray()) {
        if (settings == nullptr) {
            continue;
        }
        // Records are matched by id, so a roster entry with a repeated id does not get a second
        // record.
        AddMissingData(*settings);
        // emplace leaves an existing key alone, so on a duplicate id the first roster entry wins
        // and the later one is only logged.
        if (!_aircraftsMap.emplace(settings->Id(), settings).second) {
            engine::Log::Error("Error! {} already added.", settings->Id());
        }
    }
    // Needs the finished map: a record without settings there cannot become the candidate.
    UpdateUnlocking();
    // One set of items serves the whole roster: the first aircraft's.
    const std::vector<const AircraftSettings*>& roster = AircraftSettingsArray();
    if (!roster.empty() && roster.front() != nullptr) {
        const AircraftSettings& first = *roster.front();
        _cardUnlockSlot = SlotOf(*_mainInventory, first.Unlock().CardItem());
        _cardUpgradeSlot = SlotOf(*_mainInventory, first.Upgrade().CardItem());
        _coinSlot = SlotOf(*_mainInventory, first.Upgrade().CoinItem());
    } else {
        engine::Log::Error("Error. AircraftInitializer has no aircraft");
    }
    // Comes last because it subscribes only to the slots found above; a slot that is still null is
    // passed over.
    TrySubscribe();
}

void AircraftInitializer::OnDestroy() {
    _cardUnlockChanged.Unsubscribe();
    _cardUpgradeChanged.Unsubscribe();
    _coinChanged.Unsubscribe();
}

// An existing record is left untouched, so saved progress wins over the defaults, which apply only
// when the record is first created.
void AircraftInitializer::AddMissingData(const AircraftSettings& settings) {
    for (const AircraftData& record : _aircraftDatas->AircraftDataList) {
        if (record.Id == settings.Id()) {
            return;
        }
    }
    AircraftData& record = _aircraftDatas->AircraftDataList.emplace_back(settings.Id());
    record.IsUnlocking = settings.Unlock().IsUnlockingByDefault();
    record.IsUnlocked = settings.Unlock().IsUnlockedByDefault();
    record.IsEquipped = settings.IsEquippedByDefault();
}

const std::vector<const AircraftSettings*>& AircraftInitializer::AircraftSettingsArray() const {
    return _aircraftSettingsContainer != nullptr ? _aircraftSettingsContainer->AircraftSettings()
                                                 : NoAircraft;
}

const std::string& AircraftInitializer::EquippedAircraftId() const {
    const AircraftData* record = GetEquippedAircraftData();
    return record != nullptr ? record->Id : NoId;
}

const AircraftSettings* AircraftInitializer::GetSettings(const std::string& id) const {
    const auto it = _aircraftsMap.find(id);
    return it != _aircraftsMap.end() ? it->second : nullptr;
}

// Prefers the equipped record and otherwise falls back to the first one the roster knows. With A
// known but not equipped, B equipped but gone from the roster, and C known but not equipped, the
// result is A. Null means that no stored record has settings.
AircraftData* AircraftInitializer::GetEquippedAircraftData() const {
    if (_aircraftDatas == nullptr || _aircraftDatas->AircraftDataList.empty()) {
        return nullptr;
    }
    // A record whose aircraft the content no longer has is ignored, as if it were not stored.
    AircraftData* firstKnown = nullptr;
    for (AircraftData& record : _aircraftDatas->AircraftDataList) {
        if (GetSettings(record.Id) == nullptr) {
            continue;
        }
        if (record.IsEquipped) {
            return &record;
        }
        firstKnown = firstKnown != nullptr ? firstKnown : &record;
    }
    return firstKnown;
}

void AircraftInitializer::EquipAircraft(const std::string& id) {
    if (_aircraftDatas != nullptr) {
        for (AircraftData& record : _aircraftDatas->AircraftDataList) {
            // Assigning the comparison sets the flag on the match and clears it on the others in
            // one pass, so two different ids are not left equipped together.
            record.IsEquipped = record.Id == id;
        }
    }
    _onEquip.Invoke();
}

// Marks the locked aircraft with the lowest unlock order as the one being unlocked. The comparison
// is strict, so a tie goes to the earlier record: for locked orders 3, 1, 1 the second is chosen.
// Marks on other records are not cleared, and the unlock event is raised even when nothing is left
// to mark.
void AircraftInitializer::UpdateUnlocking() {
    if (_aircraftDatas != nullptr) {
        AircraftData* candidate = nullptr;
        int32_t candidateOrder = 0;
        for (AircraftData& record : _aircraftDatas->AircraftDataList) {
            const AircraftSettings* settings = GetSettings(record.Id);
            if (settings == nullptr) {
                continue;
            }
            const CardUnlock& unlock = settings->Unlock();
            if (unlock.IsUnlockedByDefault()) {
                // Applied on each pass and not just at creation, so a record saved as locked still
                // opens once the content unlocks that aircraft by default.
                record.IsUnlocked = true;
                continue;
            }
            if (record.IsUnlocked) {
                continue;
            }
            if (candidate == nullptr || unlock.UnlockOrder() < candidateOrder) {
                candidate = &record;
                candidateOrder = unlock.UnlockOrder();
            }
        }
        if (candidate != nullptr) {
            candidate->IsUnlocking = true;
        }
    }
    _onUnlock.Invoke();
}

// The level argument is ignored: a call adds one level to the record with this id. An unknown id
// changes nothing, but the event is still raised.
void AircraftInitializer::AddUpgrade(const std::string& id, int32_t level) {
    (void)level;
    if (_aircraftDatas != nullptr) {
        for (AircraftData& record : _aircraftDatas->AircraftDataList) {
            if (record.Id == id) {
                // Stops at the largest int32_t, since incrementing past it would be undefined
                // behaviour.
                if (record.Level < std::numeric_limits<int32_t>::max()) {
                    ++record.Level;
                }
                break;
            }
        }
    }
    _onUpgrade.Invoke();
}

// Gives all the cards to the first record in list order that is known, still locked and marked as
// unlocking, then stops. The unlock event is raised on every path, once per call.
void AircraftInitializer::AddUnlockCards(int32_t unlockCards) {
    if (_aircraftDatas != nullptr) {
        for (AircraftData& record : _aircraftDatas->AircraftDataList) {
            const AircraftSettings* settings = GetSettings(record.Id);
            if (settings == nullptr || record.IsUnlocked || !record.IsUnlocking) {
                continue;
            }
            // The sum is made in 64 bits because two int32_t values can overflow 32; the cast then
            // brings it back to the field's type.
            record.UnlockCards =
                engine::SaturateCast<int32_t>(static_cast<int64_t>(record.UnlockCards) + unlockCards);
            // With 10 cards required and 8 held, adding 5 gives 13 and unlocks the aircraft, and
            // 13 remains stored.
            if (record.UnlockCards >= settings->Unlock().CardsRequiredToUnlock()) {
                // Cards beyond the requirement stay counted here; they do not pass on.
                record.IsUnlocked = true;
                // The record has to be marked unlocked before this call, or it could be picked as
                // the candidate again. The call raises the unlock event itself, hence the return
                // without another one.
                UpdateUnlocking();
                return;
            }
            _onUnlock.Invoke();
            return;
        }
    }
    _onUnlock.Invoke();
}

// Looks only at lock state and level, not at price; HasUpgradableAircraft is the one that compares
// prices with the inventory.
AircraftData* AircraftInitializer::GetUnlockedUpgradableAircraftData() const {
    if (_aircraftDatas == nullptr) {
        return nullptr;
    }
    for (AircraftData& record : _aircraftDatas->AircraftDataList) {
        const AircraftSettings* settings = GetSettings(record.Id);
        // Below the card's own maximum: a maxed aircraft has no next level to offer.
        if (settings != nullptr && record.IsUnlocked && record.Level < settings->Upgrade().MaxLevel()) {
            return &record;
        }
    }
    return nullptr;
}

bool AircraftInitializer::HasUpgradableAircraft() const {
    // The slots stay null until Awake finds them, and without both of them no price can be
    // compared.
    if (_aircraftDatas == nullptr || _cardUpgradeSlot == nullptr || _coinSlot == nullptr) {
        return false;
    }
    for (const AircraftData& record : _aircraftDatas->AircraftDataList) {
        const AircraftSettings* settings = GetSettings(record.Id);
        if (settings == nullptr || !record.IsUnlocked || record.Level >= settings->Upgrade().MaxLevel()) {
            continue;
        }
        // Prices are asked for the level being bought: an aircraft at level 3 is checked against
        // the price of level 4.
        const int32_t next = record.Level + 1;
        const int64_t cards = engine::SaturateCast<int64_t>(settings->Upgrade().GetCardPrice(next));
        const int64_t coins = engine::SaturateCast<int64_t>(settings->Upgrade().GetCoinPrice(next));
        // Cards and coins must both cover the same aircraft's price; one aircraft that passes is
        // enough, and prices are not added up across the roster.
        if (_cardUpgradeSlot->CurrentAmount() >= cards && _coinSlot->CurrentAmount() >= coins) {
            return true;
        }
    }
    return false;
}

// The slot needs no null check here, because this handler is subscribed only when the slot exists.
void AircraftInitializer::OnCardUnlockChanged(int64_t amount) {
    AddUnlockCards(engine::SaturateCast<int32_t>(amount));
    // Unlock cards never stay in the inventory: they went to the aircraft being unlocked.
    _cardUnlockSlot->Clear(false);
}

// Drops the old subscriptions first, so calling it repeatedly does not stack handlers. The unlock
// card one is dropped separately because TryUnsubscribe leaves it alone.
void AircraftInitializer::TrySubscribe() {
    TryUnsubscribe();
    _cardUnlockChanged.Unsubscribe();
    if (_coinSlot != nullptr) {
        _coinChanged = _coinSlot->AmountChanged.Subscribe([this](int64_t) { _onUpgrade.Invoke(); });
    }
    if (_cardUpgradeSlot != nullptr) {
        _cardUpgradeChanged =
            _cardUpgradeSlot->AmountChanged.Subscribe([this](int64_t) { _onUpgrade.Invoke(); });
    }
    if (_cardUnlockSlot != nullptr) {
        _cardUnlockChanged =
            _cardUnlockSlot->AmountChanged.Subscribe([this](int64_t amount) { OnCardUnlockChanged(amount); });
    }
}

// Stops only the two subscriptions that raise the upgrade event. Unlock cards keep being handed
// out until OnDestroy.
void AircraftInitializer::TryUnsubscribe() {
    _coinChanged.Unsubscribe();
    _cardUpgradeChanged.Unsubscribe();
}

}  // namespace fendrel
