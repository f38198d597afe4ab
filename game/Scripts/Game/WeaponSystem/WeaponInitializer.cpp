/*
 * Looks up a weapon level's settings by position or by id in the container set as scene data; both
 * lookups answer null while no container is set.
 */
#include "game/Scripts/Game/WeaponSystem/WeaponInitializer.h"

#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

#include <algorithm>

namespace fendrel {

void WeaponInitializer::Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory) {
    _saveLoadService = &saveLoadService;
    _mainInventory = &mainInventory;
    _weaponDatas = &saveLoadService.PersistentData().WeaponDatas;
}

const WeaponSettings* WeaponInitializer::GetWeaponSettings(int index) const {
    if (_weaponSettingsContainer == nullptr || index < 0) {
        return nullptr;
    }
    const auto& entries = _weaponSettingsContainer->WeaponSettings();
    if (entries.empty()) {
        return nullptr;
    }
    // Indices past the end reuse the last entry: with 3 entries, index 5 gives entry 2. The empty
    // check above keeps size() - 1 from wrapping round.
    return entries[std::min(static_cast<size_t>(index), entries.size() - 1)];
}

const WeaponSettings* WeaponInitializer::GetWeaponSettings(const std::string& id) const {
    return _weaponSettingsContainer != nullptr ? _weaponSettingsContainer->GetSettings(id) : nullptr;
}

}  // namespace fendrel
