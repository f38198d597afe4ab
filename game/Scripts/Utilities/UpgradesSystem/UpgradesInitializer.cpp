/*
 * Loads the upgrade assets, binds each to the main inventory and the saved records, and releases
 * them when the component is destroyed. Construct has to run before InitializeUpgrades, which
 * otherwise logs an error and loads nothing.
 */
#include "game/Scripts/Utilities/UpgradesSystem/UpgradesInitializer.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/UpgradesSystem/Upgrade.h"

namespace fendrel {

void UpgradesInitializer::Construct(IInventory& mainInventory, ISaveLoadService& saveLoadService,
                                    engine::Assets* assets) {
    _mainInventory = &mainInventory;
    _assets = assets;
    // Points into the service's persistent data rather than at a copy, so that data has to outlive
    // the upgrades' use of it.
    _upgradesData = &saveLoadService.PersistentData().UpgradesData;
}

void UpgradesInitializer::InitializeUpgrades() {
    if (_mainInventory == nullptr || _upgradesData == nullptr) {
        engine::Log::Error("Error. UpgradesInitializer runs before it was injected");
        return;
    }
    if (_assets == nullptr || !_assets->IsOpen()) {
        engine::Log::Error("Error. UpgradesInitializer: no content is open");
        return;
    }
    _upgrades = _assets->LoadAll<Upgrade>(UPGRADES_PATH);
    for (Upgrade* upgrade : _upgrades) {
        upgrade->Initialize(*_mainInventory, *_upgradesData);
    }
}

void UpgradesInitializer::OnDestroy() {
    // The list is still empty when initialisation stopped at one of its checks.
    for (Upgrade* upgrade : _upgrades) {
        upgrade->DeInitialize();
    }
}

}  // namespace fendrel
