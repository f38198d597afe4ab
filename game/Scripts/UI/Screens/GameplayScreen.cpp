#include "game/Scripts/UI/Screens/GameplayScreen.h"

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

}  // namespace fendrel
