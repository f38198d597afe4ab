#pragma once
#include <string>

namespace fendrel {

class TransientItemSlot;

// One user's unsaved inventory.
class IUserInventory {
public:
    virtual ~IUserInventory() = default;
    // The user's slot of that item id, made on first request and the same object afterwards.
    virtual TransientItemSlot& GetSlot(const std::string& id) = 0;
};

}  // namespace fendrel
