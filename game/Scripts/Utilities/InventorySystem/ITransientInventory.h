#pragma once
#include <memory>
#include <string>

namespace fendrel {

class UserInventory;

// Unsaved inventories kept per user id (the pit stop keeps its coins in the local player's).
class ITransientInventory {
public:
    virtual ~ITransientInventory() = default;

    // Adds the pair unless the id is registered already (the registered inventory stays).
    virtual void RegisterInventory(const std::string& userId, std::shared_ptr<UserInventory> inventory) = 0;
    // The same add; when the id is taken, `inventory` is replaced by the registered one and the
    // result is false.
    virtual bool TreRegisterInventory(const std::string& userId,
                                      std::shared_ptr<UserInventory>& inventory) = 0;
    virtual void ReleaseInventory(const std::string& userId) = 0;
    // `inventory` is reset first; false when the id has no inventory.
    virtual bool TryGetInventory(const std::string& userId, std::shared_ptr<UserInventory>& inventory) = 0;
    // Drops every inventory, then registers a new one for the local player.
    virtual void Clean() = 0;
};

}  // namespace fendrel
