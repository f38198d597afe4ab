/*
 * Maps user ids to shared, unsaved inventories, starting with one for the local player that Awake
 * creates through Clean. The first registration of an id wins until it is released or everything
 * is cleaned. Lookups hand out shared ownership, so an inventory outlives its removal from the map
 * for as long as a caller still holds it.
 */
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"

#include "engine/core/Log.h"
#include "game/Scripts/Constants/UserNames.h"

namespace fendrel {

void TransientInventory::Construct(IInventory& mainInventory) {
    _mainInventory = &mainInventory;
}

void TransientInventory::Awake() {
    // Nothing else registers the local player's inventory, and the pit stop needs it to exist.
    Clean();
}

void TransientInventory::RegisterInventory(const std::string& userId,
                                           std::shared_ptr<UserInventory> inventory) {
    if (inventory == nullptr) {
        engine::Log::Error("Error. No inventory given for user {}", userId);
        return;
    }
    _userInventories.emplace(userId, std::move(inventory));
}

bool TransientInventory::TreRegisterInventory(const std::string& userId,
                                              std::shared_ptr<UserInventory>& inventory) {
    if (inventory == nullptr) {
        engine::Log::Error("Error. No inventory given for user {}", userId);
        return false;
    }
    // The pointer is copied, not moved, so the caller's own inventory is still in hand when the
    // add succeeds.
    const auto [it, added] = _userInventories.emplace(userId, inventory);
    if (!added) {
        inventory = it->second;
    }
    return added;
}

void TransientInventory::ReleaseInventory(const std::string& userId) {
    _userInventories.erase(userId);
}

bool TransientInventory::TryGetInventory(const std::string& userId,
                                         std::shared_ptr<UserInventory>& inventory) {
    // Resetting first means a failed lookup cannot leave the caller with an earlier user's
    // inventory.
    inventory.reset();
    const auto it = _userInventories.find(userId);
    if (it == _userInventories.end()) {
        return false;
    }
    inventory = it->second;
    return true;
}

void TransientInventory::Clean() {
    // Holders of the old local inventory keep that object and do not see the new one's amounts;
    // they have to look it up again.
    _userInventories = {};
    RegisterInventory(UserNames::OwnerId(), std::make_shared<UserInventory>(UserNames::OwnerId()));
}

}  // namespace fendrel
