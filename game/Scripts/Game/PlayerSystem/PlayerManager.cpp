/*
 * Passes game events on to the player and the camera. Construct stores the services, Awake uses
 * them to set up both and to subscribe three handlers, and OnDestroy gives the subscriptions up.
 * Construct and SetPlayer have to run before Awake, which otherwise returns with nothing
 * subscribed, so later equips, upgrades and level starts would pass the player by.
 */
#include "game/Scripts/Game/PlayerSystem/PlayerManager.h"

#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Signals/StartLevelSignal.h"

namespace fendrel {

void PlayerManager::Construct(ISaveLoadService& saveLoadService, IInputHandler& inputHandler,
                              IFollowingCamera& followingCamera, IStatInitializer& statInitializer,
                              IGameUpgradeInitializer& gameUpgradeInitializer,
                              IAircraftInitializer& aircraftInitializer, IAircraftSpawner& aircraftSpawner,
                              IWeaponSpawner& weaponSpawner, ISfxPlayer& sfxPlayer,
                              engine::SignalBus& signalBus, IVfxSpawner& vfxSpawner) {
    _saveLoadService = &saveLoadService;
    _inputHandler = &inputHandler;
    _followingCamera = &followingCamera;
    _statInitializer = &statInitializer;
    _gameUpgradeInitializer = &gameUpgradeInitializer;
    _aircraftInitializer = &aircraftInitializer;
    _aircraftSpawner = &aircraftSpawner;
    _weaponSpawner = &weaponSpawner;
    _sfxPlayer = &sfxPlayer;
    _signalBus = &signalBus;
    _vfxSpawner = &vfxSpawner;
}

void PlayerManager::Awake() {
    // Construct fills all the service pointers together, so a non-null camera vouches for the
    // other ones used below.
    if (_followingCamera == nullptr || !_player) {
        return;
    }
    engine::Transform& target = _player->GetTransform();
    _followingCamera->SetFollow(&target);
    _followingCamera->SetTarget(&target);
    _followingCamera->SetStartTarget(&target);
    _player->Initialize(*_saveLoadService, _inputHandler, *_followingCamera, *_aircraftSpawner,
                        *_weaponSpawner, _sfxPlayer, *_statInitializer, *_signalBus, _vfxSpawner);
    // Subscribing comes after Initialize, so no handler can reach a player that has not yet been
    // given its services.
    _equipped = _aircraftInitializer->OnEquip().Subscribe([this] { AircraftEquipped(); });
    _upgraded =
        _gameUpgradeInitializer->OnUpgrade().Subscribe([this](const std::string& id) { WeaponUpgraded(id); });
    _levelStarted = _signalBus->Subscribe<StartLevelSignal>([this] { LevelStart(); });
}

void PlayerManager::OnDestroy() {
    _equipped = {};
    _upgraded = {};
    // The bus is null when Construct never ran. After an Awake that returned early, _levelStarted
    // is still the default handle.
    if (_signalBus != nullptr) {
        _signalBus->TryUnsubscribe<StartLevelSignal>(_levelStarted);
    }
}

void PlayerManager::LevelStart() {
    if (_followingCamera != nullptr) {
        _followingCamera->StartCamera();
    }
    if (_player) {
        _player->StartMovement();
    }
}

void PlayerManager::AircraftEquipped() {
    if (_player) {
        _player->UpdateAircraft();
    }
}

// The upgrade's id is ignored: whichever upgrade raised the event, the player gets the same
// UpdateWeapons call.
void PlayerManager::WeaponUpgraded(const std::string&) {
    if (_player) {
        _player->UpdateWeapons();
    }
}

}  // namespace fendrel
