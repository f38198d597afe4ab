/*
 * Keeps the chosen mode and raises the event on every set, even to the same mode.
 */
#include "game/Scripts/Game/GameModeSystem/GameModeSelector.h"

namespace fendrel {

void GameModeSelector::Construct(ISaveLoadService& saveLoadService) {
    (void)saveLoadService;
}

void GameModeSelector::SetGameMode(GameMode mode) {
    _gameMode = mode;
    _onGameModeChanged.Invoke();
}

}  // namespace fendrel
