#pragma once
// The screen shown while a level is flown: the top bar's coin and gem counters and weapon-capacity
// gauge (collectibles fly to them), the level label and the pause button.
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

namespace engine::ui {
class RectTransform;
}  // namespace engine::ui

namespace fendrel {

class InventoryItemDisplay;
class LevelDisplay;
class WeaponCapacityDisplay;

// The counters of the gameplay screen that collected coins, gems and capacity pieces fly into.
enum class GameplayCounter { Coins, Gems, Capacity };

class GameplayScreen : public UIScreen {
public:
    struct Parts {
        engine::Ref<WeaponCapacityDisplay> weaponCapacityDisplay{};
        engine::Ref<InventoryItemDisplay> coinsItemDisplay{};
        engine::Ref<InventoryItemDisplay> gemsItemDisplay{};
        engine::Ref<LevelDisplay> levelDisplay{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void Construct(engine::SignalBus* signalBus, IGameUpgradeInitializer& gameUpgradeInitializer,
                   IStatInitializer& statInitializer, ISaveLoadService& saveLoadService,
                   IChapterManager& chapterManager);

    WeaponCapacityDisplay* GetWeaponCapacityDisplay() const { return _parts.weaponCapacityDisplay.Get(); }
    InventoryItemDisplay* CoinsItemDisplay() const { return _parts.coinsItemDisplay.Get(); }
    InventoryItemDisplay* GemsItemDisplay() const { return _parts.gemsItemDisplay.Get(); }
    LevelDisplay* GetLevelDisplay() const { return _parts.levelDisplay.Get(); }

    // The rectangle a collectible of that kind flies to: its counter's; null while the screen has
    // no such counter.
    virtual engine::ui::RectTransform* CounterTarget(GameplayCounter counter) const;

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::SignalBus* _signalBus = nullptr;
    IGameUpgradeInitializer* _gameUpgradeInitializer = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    ISaveLoadService* _saveLoadService = nullptr;
    IChapterManager* _chapterManager = nullptr;
};

}  // namespace fendrel
