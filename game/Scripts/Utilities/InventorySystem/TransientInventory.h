#pragma once
#include "engine/core/Component.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/ITransientInventory.h"
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace fendrel {

// The project-wide set of unsaved per-user inventories. The local player's is registered when the
// component is created, so that the pit stop finds it from the first time it opens.
class TransientInventory final : public engine::Component, public ITransientInventory {
public:
    void Construct(IInventory& mainInventory);

    void RegisterInventory(const std::string& userId, std::shared_ptr<UserInventory> inventory) override;
    bool TreRegisterInventory(const std::string& userId, std::shared_ptr<UserInventory>& inventory) override;
    void ReleaseInventory(const std::string& userId) override;
    bool TryGetInventory(const std::string& userId, std::shared_ptr<UserInventory>& inventory) override;
    void Clean() override;

private:
    void Awake() override;

    std::unordered_map<std::string, std::shared_ptr<UserInventory>> _userInventories;
    IInventory* _mainInventory = nullptr;  // kept for the owner's use; nothing here reads it
};

}  // namespace fendrel
