/*
 * Joins the player's movement, weapons and aircraft, and passes the calls of level objects and
 * projectiles on to them. Initialize stores the services, sets up both controllers and requests
 * the aircraft, which arrives later through LoadAircraft and EquipAircraft. Each mounted aircraft
 * leads to UpdateWeapons, as the guns hang on its model. Parts are checked before most uses, so a
 * player without a controller skips that work.
 */
#include "game/Scripts/Game/PlayerSystem/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftSpawner.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/InteractableSystem/IInteractable.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Signals/LoseLevelSignal.h"
#include "game/Scripts/Signals/WinLevelSignal.h"

namespace fendrel {

void Player::Initialize(ISaveLoadService& saveLoadService, IInputHandler* inputHandler,
                        IFollowingCamera& followingCamera, IAircraftSpawner& aircraftSpawner,
                        IWeaponSpawner& weaponSpawner, ISfxPlayer* sfxPlayer,
                        IStatInitializer& statInitializer, engine::SignalBus& signalBus,
                        IVfxSpawner* vfxSpawner) {
    _saveLoadService = &saveLoadService;
    _inputHandler = inputHandler;
    _followingCamera = &followingCamera;
    _aircraftSpawner = &aircraftSpawner;
    _weaponSpawner = &weaponSpawner;
    _sfxPlayer = sfxPlayer;
    _statInitializer = &statInitializer;
    _signalBus = &signalBus;
    _vfxSpawner = vfxSpawner;
    if (_playerController) {
        _playerController->Initialize(inputHandler);
    }
    if (_weaponController) {
        _weaponController->Initialize(weaponSpawner, *this, vfxSpawner);
    }
    // Comes last because it needs the stored spawner, and mounting the aircraft then needs an
    // initialised weapon controller.
    UpdateAircraft();
}

void Player::UpdateAircraft() {
    if (_aircraftSpawner == nullptr) {
        return;
    }
    // Numbers the request. After two quick calls the counter is 2, so the aircraft of request 1 is
    // destroyed when it arrives and that of request 2 is mounted.
    LoadAircraft(++_aircraftRequest).Forget();
}

engine::Task<> Player::LoadAircraft(uint64_t request) {
    // Tells after the wait whether the player still exists. It must be tested before the request
    // number, which is a member of the player.
    const engine::Ref<Player> self(this);
    engine::Task<Aircraft*> spawn = _aircraftSpawner->SpawnEquippedAircraft();
    Aircraft* aircraft = co_await spawn;
    // The player may be gone (scene reloaded) or a newer equip may have been asked for meanwhile:
    // then this copy is not the one to fly, and mounting it would contradict the saved choice.
    if (!self || request != _aircraftRequest) {
        if (aircraft != nullptr) {
            engine::Destroy(aircraft->GetGameObject());
        }
        co_return;
    }
    EquipAircraft(aircraft);
}

void Player::EquipAircraft(Aircraft* aircraft) {
    // Weapons are released before the old aircraft is destroyed, because they were mounted on that
    // aircraft's view container.
    if (_weaponController) {
        _weaponController->ReleaseWeapons();
    }
    if (_aircraft) {
        engine::Destroy(_aircraft->GetGameObject());
    }
    _aircraft = aircraft;
    if (aircraft != nullptr) {
        engine::Transform& model = aircraft->GetTransform();
        model.SetParent(&GetTransform(), false);
        // A zero local pose puts the model exactly on the player, wherever it was spawned.
        model.SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
        aircraft->Initialize(_inputHandler, _sfxPlayer);
    }
    // Runs for a null aircraft too; the weapon controller then gets a null container.
    UpdateWeapons();
}

void Player::UpdateWeapons() {
    if (!_weaponController || _statInitializer == nullptr) {
        return;
    }
    // Two separate stats feed the weapons: one gives how many there are, the other their level.
    const int count = engine::Mathf::SaturateToInt32(
        static_cast<double>(_statInitializer->GetUpgradeValue(StatId::Count, 0)));
    const int level = _statInitializer->GetUpgradeLevel(StatId::Weapon);
    _weaponController->UpdateWeapons(_aircraft ? _aircraft->GetWeaponViewContainer() : nullptr, count, level);
}

void Player::StartMovement() {
    // The stats are initialised before the controllers start moving and firing.
    if (_statInitializer != nullptr) {
        _statInitializer->Initialize();
    }
    if (_playerController) {
        _playerController->TryStartMovement();
    }
    if (_weaponController) {
        _weaponController->ActivateWeapons(true);
    }
}

void Player::StopMovement() {
    if (_playerController) {
        _playerController->TryStopMovement();
    }
    if (_weaponController) {
        _weaponController->ActivateWeapons(false);
    }
}

engine::Vector3 Player::Position() const {
    return GetTransform().Position();
}

float Player::Speed() const {
    // This is the configured forward speed. It leaves out the multiplier, smoothing and push, and
    // stays the same while the player stands still.
    return _playerController ? _playerController->ForwardMoveSpeed() : 0.0f;
}

// A hit costs a weapon, whatever the event holds; the player keeps no health value here.
void Player::TakeDamage(const DamageEvent&) {
    if (_weaponController) {
        _weaponController->TryRemoveWeapon();
    }
}

void Player::SetSpeedMultiplier(float value) {
    if (_playerController) {
        _playerController->SetSpeedMultiplier(value);
    }
}

IWeaponController& Player::WeaponController() {
    return *_weaponController;
}

void Player::KIll() {
    // Every finish block the aircraft touches kills it; the level is lost once.
    if (_killed) {
        return;
    }
    // Set before the signal is fired, so a handler that leads back here returns at once and the
    // loss is not reported twice.
    _killed = true;
    if (_signalBus != nullptr) {
        _signalBus->Fire(LoseLevelSignal{});
    }
    StopMovement();
}

// Reports the win once, guarded like the loss by a flag set before firing. Movement is not stopped
// here.
void Player::Complete() {
    if (_completed) {
        return;
    }
    _completed = true;
    if (_signalBus != nullptr) {
        _signalBus->Fire(WinLevelSignal{});
    }
}

void Player::PushBack() {
    if (_playerController) {
        _playerController->PushBack();
    }
}

void Player::Finish() {
    if (_followingCamera != nullptr) {
        _followingCamera->EnableFinishCamera(true);
    }
}

void Player::OnTriggerEnter(engine::Collider& other) {
    // Colliders without an IInteractable are ignored. The others receive the player as the
    // interactor and decide what happens to it.
    if (auto* interactable = other.GetGameObject().GetComponent<IInteractable>()) {
        interactable->Interact(*this);
    }
}

void Player::OnDestroy() {
    // The controllers are separate components that may already be gone during teardown, so each is
    // checked first.
    if (_playerController) {
        _playerController->Unsubscribe();
    }
    if (_weaponController) {
        _weaponController->OnDestroying();
    }
}

}  // namespace fendrel
