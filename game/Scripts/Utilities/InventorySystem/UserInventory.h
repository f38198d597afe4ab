#pragma once
// One player's unsaved inventory: a slot per item id, made on first use and kept in place.
#include "game/Scripts/Utilities/InventorySystem/IUserInventory.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"

#include <string>
#include <unordered_map>

namespace fendrel {

class UserInventory final : public IUserInventory {
public:
    explicit UserInventory(std::string userId) : _userId(std::move(userId)) {}

    const std::string& UserId() const { return _userId; }
    TransientItemSlot& GetSlot(const std::string& id) override;

private:
    std::string _userId;
    // Node-based: a slot keeps its address while others are added.
    std::unordered_map<std::string, TransientItemSlot> _slots;
};

}  // namespace fendrel
