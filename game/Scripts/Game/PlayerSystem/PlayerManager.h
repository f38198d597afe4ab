/*
 * Holds what ties the scene's player to the services around it: borrowed service pointers, a
 * reference to the player and three subscription handles. The pointers stay null until Construct,
 * the player comes from SetPlayer, and the handles are filled in Awake and given up in OnDestroy,
 * so the calls must come in that order. The player is offered to others through IPlayerManager.
 */
#pragma once
// Wires the player when the "Game" scene starts: points the camera rig at it and initialises it,
// swaps the model when another aircraft is equipped, rebuilds the weapons after a game upgrade and
// starts the camera intro and the flight when a level starts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Game/PlayerSystem/IPlayerManager.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"

#include <string>
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftSpawner.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

namespace fendrel {

class IAircraftInitializer;
class IGameUpgradeInitializer;

class PlayerManager final : public engine::Component, public IPlayerManager {
public:
    // Takes references, so no service can be left out, but keeps only their addresses: the
    // services must outlive this component.
    void Construct(ISaveLoadService& saveLoadService, IInputHandler& inputHandler,
                   IFollowingCamera& followingCamera, IStatInitializer& statInitializer,
                   IGameUpgradeInitializer& gameUpgradeInitializer, IAircraftInitializer& aircraftInitializer,
                   IAircraftSpawner& aircraftSpawner, IWeaponSpawner& weaponSpawner, ISfxPlayer& sfxPlayer,
                   engine::SignalBus& signalBus, IVfxSpawner& vfxSpawner);

    // Null until SetPlayer has been given a player, so callers have to test the result.
    Player* CurrentPlayer() const override { return _player.Get(); }

    // Scene data.
    void SetPlayer(Player* player) { _player = player; }

private:
    void Awake() override;
    void OnDestroy() override;
    // The three handlers test the player again on every call, since it may have gone since Awake.
    void LevelStart();
    void AircraftEquipped();
    void WeaponUpgraded(const std::string& upgradeId);

    engine::Ref<Player> _player;
    ISaveLoadService* _saveLoadService = nullptr;
    IInputHandler* _inputHandler = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IGameUpgradeInitializer* _gameUpgradeInitializer = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    IAircraftSpawner* _aircraftSpawner = nullptr;
    IWeaponSpawner* _weaponSpawner = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    // The handlers behind these handles capture this, so the subscriptions must not outlive the
    // component.
    engine::Subscription _equipped;
    engine::Subscription _upgraded;
    // Given up through the bus with TryUnsubscribe, unlike the two above, which are overwritten
    // with empty handles.
    engine::Subscription _levelStarted;
};

}  // namespace fendrel
