#pragma once
// A coin or a gem: credited to the run's tally and to the main inventory when it reaches its counter.
#include "game/Scripts/Game/InteractableSystem/Collectible.h"

#include <cstdint>

namespace fendrel {

class IInventory;
class ILootManager;
class InventoryItem;
class InventorySlot;

class ResourceItem final : public Collectible {
public:
    ResourceItem();

    // The coin or gem item it credits.
    void SetItem(const InventoryItem* inventoryItem, bool isGem) {
        _inventoryItem = inventoryItem;
        _isGem = isGem;
    }
    bool IsGem() const { return _isGem; }

    void Initialize(IFollowingCamera* followingCamera, IUIManager* uiManager, IPool* pool,
                    IStatInitializer* statInitializer, IInventory* inventory, IHapticsService* hapticsService,
                    ILootManager* lootManager);
    void OverrideAmount(int32_t value) { _amount = value; }
    int32_t Amount() const { return _amount; }
    // A forced item cannot be touched on its way.
    void Action(bool forceCollect) { Launch(forceCollect); }
    void Claim();

protected:
    void Credit() override { Claim(); }
    GameplayCounter Counter() const override {
        return _isGem ? GameplayCounter::Gems : GameplayCounter::Coins;
    }

private:
    const InventoryItem* _inventoryItem = nullptr;
    bool _isGem = false;
    ILootManager* _lootManager = nullptr;
    int32_t _amount = 1;
    InventorySlot* _inventorySlot = nullptr;
};

}  // namespace fendrel
