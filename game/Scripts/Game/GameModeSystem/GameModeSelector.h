#pragma once
// The game mode the next level is played in; it starts at Elimination and is not saved.
#include "game/Scripts/Game/GameModeSystem/IGameModeSelector.h"

namespace fendrel {

class ISaveLoadService;

class GameModeSelector final : public IGameModeSelector {
public:
    // The save service is received and not used: the mode is not saved.
    void Construct(ISaveLoadService& saveLoadService);

    engine::Event<>& OnGameModeChanged() override { return _onGameModeChanged; }
    GameMode CurrentGameMode() const override { return _gameMode; }
    void SetGameMode(GameMode mode) override;

private:
    GameMode _gameMode = GameMode::Elimination;
    engine::Event<> _onGameModeChanged;
};

}  // namespace fendrel
