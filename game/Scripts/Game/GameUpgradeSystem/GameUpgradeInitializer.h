#pragma once
// The project-wide game upgrades. Their records live in the saved UpgradesData and change in place;
// a purchase is priced by the level bought and the current mission and chapter.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"

#include <vector>

namespace fendrel {

class IInventory;
class ISaveLoadService;
class InventorySlot;
struct ProgressData;
struct UpgradesData;

class GameUpgradeInitializer final : public engine::Component, public IGameUpgradeInitializer {
public:
    void Construct(ISaveLoadService& saveLoadService, IInventory& mainInventory);

    // Scene data, in display order.
    void SetGameUpgradeSettings(std::vector<const GameUpgradeSettings*> settings) {
        _gameUpgradeSettings = std::move(settings);
    }
    const std::vector<const GameUpgradeSettings*>& GameUpgradeSettingsArray() const {
        return _gameUpgradeSettings;
    }

    engine::Event<const std::string&>& OnUpgrade() override { return _onUpgrade; }
    engine::Event<>& OnUpdate() override { return _onUpdate; }

    const GameUpgradeSettings* GetSettings(const std::string& id) const override;
    bool TryGetSettingsByStat(StatId statId, const GameUpgradeSettings*& settings) const override;
    UpgradeData* GetUpgradeData(const std::string& id) const override;
    bool UpgradeAvailable(const std::string& id, int32_t level) const override;
    void Upgrade(const std::string& id, int32_t level) override;
    void ResetUpgrades() override;

private:
    void Awake() override;
    void OnDestroy() override;

    // The price of a purchase of `level` in the current mission and chapter, never below 0.
    int64_t GetCoinPriceFor(const GameUpgradeSettings& settings, int32_t level) const;

    std::vector<const GameUpgradeSettings*> _gameUpgradeSettings;
    engine::Event<const std::string&> _onUpgrade;
    engine::Event<> _onUpdate;
    ISaveLoadService* _saveLoadService = nullptr;
    IInventory* _mainInventory = nullptr;
    UpgradesData* _upgradesData = nullptr;
    const ProgressData* _progressData = nullptr;
    InventorySlot* _coinSlot = nullptr;
    engine::Subscription _coinChanged;

    ENGINE_SETTINGS_FIELDS(GameUpgradeInitializer, _gameUpgradeSettings)
};

}  // namespace fendrel
