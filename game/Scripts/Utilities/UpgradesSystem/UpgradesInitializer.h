#pragma once
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

#include <vector>

namespace fendrel {

class Upgrade;
struct UpgradesData;

// Loads every Upgrade asset under "Upgrades/" and initialises each with the main inventory and the
// saved upgrade records. Nothing in the game starts it; scene data or a later caller may.
class UpgradesInitializer final : public engine::Component {
public:
    static constexpr const char* UPGRADES_PATH = "Upgrades/";

    // Without the asset service there is nothing to load (an error when asked).
    void Construct(IInventory& mainInventory, ISaveLoadService& saveLoadService, engine::Assets* assets);

    void InitializeUpgrades();
    const std::vector<Upgrade*>& Upgrades() const { return _upgrades; }

private:
    void OnDestroy() override;

    std::vector<Upgrade*> _upgrades;
    UpgradesData* _upgradesData = nullptr;
    IInventory* _mainInventory = nullptr;
    engine::Assets* _assets = nullptr;
};

}  // namespace fendrel
