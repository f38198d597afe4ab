#pragma once
#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fendrel {

class AircraftSettings;
struct AircraftData;

// The aircraft collection: which aircraft is locked, collecting unlock cards or unlocked, its
// level, and which one is equipped.
class IAircraftInitializer {
public:
    virtual ~IAircraftInitializer() = default;

    // Unlock progress may have changed.
    virtual engine::Event<>& OnUnlock() = 0;
    // An aircraft was upgraded, or the coins or upgrade cards changed (affordability may differ).
    virtual engine::Event<>& OnUpgrade() = 0;
    virtual engine::Event<>& OnEquip() = 0;

    // The roster, in authored order.
    virtual const std::vector<const AircraftSettings*>& AircraftSettingsArray() const = 0;
    // The aircraft picked in the collection screens (not saved).
    virtual const std::string& SelectedAircraftId() const = 0;
    // The first equipped record's id, else the first record's; empty without records.
    virtual const std::string& EquippedAircraftId() const = 0;
    // Null when the id is not in the roster.
    virtual const AircraftSettings* GetSettings(const std::string& id) const = 0;
    // The first equipped record, else the first record; null without records.
    virtual AircraftData* GetEquippedAircraftData() const = 0;
    virtual void SetSelectedAircraft(const std::string& id) = 0;
    // Equips every record with the id and no other.
    virtual void EquipAircraft(const std::string& id) = 0;
    // Marks the next aircraft to collect unlock cards for.
    virtual void UpdateUnlocking() = 0;
    // The aircraft's level + 1 (the caller has paid); `level` is not read.
    virtual void AddUpgrade(const std::string& id, int32_t level) = 0;
    // Credits unlock cards to the aircraft being unlocked.
    virtual void AddUnlockCards(int32_t unlockCards) = 0;
    // The first unlocked record below its maximum level; null when none.
    virtual AircraftData* GetUnlockedUpgradableAircraftData() const = 0;
    // Some unlocked aircraft's next level is affordable now.
    virtual bool HasUpgradableAircraft() const = 0;
    // Listen to the inventory's coins, upgrade cards and unlock cards (the main menu); any earlier
    // listening is replaced.
    virtual void TrySubscribe() = 0;
    // Stop listening to coins and upgrade cards (a level); unlock cards are still credited.
    virtual void TryUnsubscribe() = 0;
};

}  // namespace fendrel
