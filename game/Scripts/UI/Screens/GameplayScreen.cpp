/*
 * Feeds the weapon-capacity and level displays the services they show, and tells callers which
 * rectangle belongs to a counter. Construct has to run before Awake, which dereferences the stored
 * services for the displays that are assigned.
 */
#include "game/Scripts/UI/Screens/GameplayScreen.h"

#include "engine/ui/RectTransform.h"
#include "game/Scripts/UI/Displays/InventoryItemDisplay.h"
#include "game/Scripts/UI/Displays/LevelDisplay.h"
#include "game/Scripts/UI/Displays/WeaponCapacityDisplay.h"

namespace fendrel {

void GameplayScreen::Construct(engine::SignalBus* signalBus, IGameUpgradeInitializer& gameUpgradeInitializer,
                               IStatInitializer& statInitializer, ISaveLoadService& saveLoadService,
                               IChapterManager& chapterManager) {
    _signalBus = signalBus;
    _gameUpgradeInitializer = &gameUpgradeInitializer;
    _statInitializer = &statInitializer;
    _saveLoadService = &saveLoadService;
    _chapterManager = &chapterManager;
}

void GameplayScreen::Awake() {
    UIScreen::Awake();
    if (WeaponCapacityDisplay* display = _parts.weaponCapacityDisplay.Get()) {
        display->Initialize(*_gameUpgradeInitializer, *_statInitializer);
    }
    if (LevelDisplay* display = _parts.levelDisplay.Get()) {
        display->Initialize(*_saveLoadService, *_chapterManager);
    }
}

engine::ui::RectTransform* GameplayScreen::CounterTarget(GameplayCounter counter) const {
    // The counters have different display types, so they are held through their common base; it
    // stays null when the chosen counter is not assigned.
    const engine::Component* display = nullptr;
    switch (counter) {
        case GameplayCounter::Coins:
            display = CoinsItemDisplay();
            break;
        case GameplayCounter::Gems:
            display = GemsItemDisplay();
            break;
        case GameplayCounter::Capacity:
            display = GetWeaponCapacityDisplay();
            break;
    }
    // The cast is checked at run time, so a display whose transform is not a RectTransform also
    // gives null. For Gems, the result is the rectangle of the gems display, or null; callers have
    // to test it.
    return display != nullptr ? dynamic_cast<engine::ui::RectTransform*>(&display->GetTransform()) : nullptr;
}

}  // namespace fendrel
