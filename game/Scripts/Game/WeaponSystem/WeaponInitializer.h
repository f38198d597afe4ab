/*
 * Declares the component behind IWeaponInitializer: Construct receives the services, the scene
 * data supplies the settings container, and the lookups read that container.
 */
#pragma once
// The project-wide source of the weapon levels' settings.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"

namespace fendrel {

class WeaponSettingsContainer;
struct WeaponDatas;

class WeaponInitializer final : public engine::Component, public IWeaponInitializer {
public:
    void Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory);

    // Counts from 0, so level 1 is index 0; null for a negative index, an empty container or none.
    const WeaponSettings* GetWeaponSettings(int index) const override;
    // Null when no entry has the id.
    const WeaponSettings* GetWeaponSettings(const std::string& id) const override;

    // Scene data.
    void SetWeaponSettingsContainer(const WeaponSettingsContainer* container) {
        _weaponSettingsContainer = container;
    }

private:
    const WeaponSettingsContainer* _weaponSettingsContainer = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
    WeaponDatas* _weaponDatas = nullptr;

    ENGINE_SETTINGS_FIELDS(WeaponInitializer, _weaponSettingsContainer)
};

}  // namespace fendrel
