#pragma once
// The project-wide aircraft collection. It keeps a saved record for every aircraft of the roster,
// hands every unlock card that reaches the inventory to the aircraft being unlocked, raises levels
// once the collection views have taken the price, equips one aircraft and tells the menus whether
// an upgrade is affordable. Records change in place and are written at the save service's moments.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSettingsContainer.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace fendrel {

class IInventory;
class ISaveLoadService;
class InventorySlot;
struct AircraftDatas;

class AircraftInitializer final : public engine::Component, public IAircraftInitializer {
public:
    void Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory);

    // Scene data.
    void SetAircraftSettingsContainer(const AircraftSettingsContainer* container) {
        _aircraftSettingsContainer = container;
    }

    engine::Event<>& OnUnlock() override { return _onUnlock; }
    engine::Event<>& OnUpgrade() override { return _onUpgrade; }
    engine::Event<>& OnEquip() override { return _onEquip; }

    const std::vector<const AircraftSettings*>& AircraftSettingsArray() const override;
    const std::string& SelectedAircraftId() const override { return _selectedAircraftId; }
    const std::string& EquippedAircraftId() const override;
    const AircraftSettings* GetSettings(const std::string& id) const override;
    AircraftData* GetEquippedAircraftData() const override;
    void SetSelectedAircraft(const std::string& id) override { _selectedAircraftId = id; }
    void EquipAircraft(const std::string& id) override;
    void UpdateUnlocking() override;
    void AddUpgrade(const std::string& id, int32_t level) override;
    void AddUnlockCards(int32_t unlockCards) override;
    AircraftData* GetUnlockedUpgradableAircraftData() const override;
    bool HasUpgradableAircraft() const override;
    void TrySubscribe() override;
    void TryUnsubscribe() override;

private:
    void Awake() override;
    void OnDestroy() override;

    void AddMissingData(const AircraftSettings& settings);
    void OnCardUnlockChanged(int64_t amount);

    const AircraftSettingsContainer* _aircraftSettingsContainer = nullptr;
    engine::Event<> _onUnlock;
    engine::Event<> _onUpgrade;
    engine::Event<> _onEquip;
    std::unordered_map<std::string, const AircraftSettings*> _aircraftsMap;
    AircraftDatas* _aircraftDatas = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
    InventorySlot* _cardUnlockSlot = nullptr;
    InventorySlot* _cardUpgradeSlot = nullptr;
    InventorySlot* _coinSlot = nullptr;
    engine::Subscription _cardUnlockChanged;
    engine::Subscription _cardUpgradeChanged;
    engine::Subscription _coinChanged;
    std::string _selectedAircraftId;

    ENGINE_SETTINGS_FIELDS(AircraftInitializer, _aircraftSettingsContainer)
};

}  // namespace fendrel
