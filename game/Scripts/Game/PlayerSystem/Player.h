#pragma once
// The one object that flies through a level: a kinematic body that runs forward once the level
// starts and is steered sideways by the joystick, with the equipped aircraft's model under it and
// the weapon controller that mounts the guns. Projectiles see it as a unit; level objects as the
// interactor that touches them.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"
#include "game/Scripts/Game/PlayerSystem/PlayerController.h"
#include "game/Scripts/Game/WeaponSystem/IUnit.h"
#include "game/Scripts/Game/WeaponSystem/WeaponController.h"

#include <cstdint>

namespace fendrel {

class IAircraftSpawner;
class IFollowingCamera;
class IInputHandler;
class ISaveLoadService;
class ISfxPlayer;
class IStatInitializer;
class IVfxSpawner;
class IWeaponSpawner;

class Player final : public engine::Component, public IUnit, public IInteractor {
public:
    void Initialize(ISaveLoadService& saveLoadService, IInputHandler* inputHandler,
                    IFollowingCamera& followingCamera, IAircraftSpawner& aircraftSpawner,
                    IWeaponSpawner& weaponSpawner, ISfxPlayer* sfxPlayer, IStatInitializer& statInitializer,
                    engine::SignalBus& signalBus, IVfxSpawner* vfxSpawner);

    // Loads the equipped aircraft and mounts it when it arrives; only the newest request mounts.
    void UpdateAircraft();
    void EquipAircraft(Aircraft* aircraft);
    void UpdateWeapons();
    void StartMovement();
    void StopMovement();

    // IUnit
    engine::Vector3 Position() const override;
    float Speed() const override;
    void TakeDamage(const DamageEvent& damageEvent) override;
    void SetSpeedMultiplier(float value) override;

    // IInteractor
    IWeaponController& WeaponController() override;
    engine::Transform& Transform() override { return GetTransform(); }
    void KIll() override;
    void Complete() override;
    void PushBack() override;
    void Finish() override;

    Aircraft* CurrentAircraft() const { return _aircraft.Get(); }
    PlayerController* Controller() const { return _playerController.Get(); }
    fendrel::WeaponController* Weapons() const { return _weaponController.Get(); }

    // Scene data.
    void SetParts(PlayerController* controller, fendrel::WeaponController* weaponController) {
        _playerController = controller;
        _weaponController = weaponController;
    }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnDestroy() override;
    engine::Task<> LoadAircraft(uint64_t request);

    engine::Ref<PlayerController> _playerController;
    engine::Ref<fendrel::WeaponController> _weaponController;
    engine::Ref<Aircraft> _aircraft;
    ISaveLoadService* _saveLoadService = nullptr;
    IInputHandler* _inputHandler = nullptr;
    IAircraftSpawner* _aircraftSpawner = nullptr;
    IWeaponSpawner* _weaponSpawner = nullptr;
    ISfxPlayer* _sfxPlayer = nullptr;
    IVfxSpawner* _vfxSpawner = nullptr;
    IStatInitializer* _statInitializer = nullptr;
    IFollowingCamera* _followingCamera = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    uint64_t _aircraftRequest = 0;
    bool _killed = false;
    bool _completed = false;
};

}  // namespace fendrel
