/*
 * Keeps the gameplay scene's object references until InstallBindings reads them. Setters store and
 * do not bind, so they have to run before InstallBindings. It shares no base of its own with
 * GameInstaller, so a change to a binding both scenes need must be made in both classes.
 */
#pragma once
// The bindings of the "Gameplay" scene: those of the "Game" scene without the object renderer,
// the weapon spawner and the game state machine, plus the avoidance manager.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftSpawner.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Game/AvoidanceSystem/AvoidanceManager.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

// Sits in the scene as a component and is called through engine::Installer, as GameInstaller is.
class GameplayInstaller final : public engine::Component, public engine::Installer {
public:
    // The UI manager, camera, aircraft spawner, projectile spawner and input handler are bound
    // without a null test, so set them first.
    void InstallBindings(engine::Container& container) override;

    // Scene data.
    void SetUIManager(IUIManager* uiManager) { _uiManager = uiManager; }
    void SetFollowingCamera(IFollowingCamera* followingCamera) { _followingCamera = followingCamera; }
    void SetDamageTextSpawner(IDamageTextSpawner* damageTextSpawner) {
        _damageTextSpawner = damageTextSpawner;
    }
    void SetAircraftSpawner(IAircraftSpawner* aircraftSpawner) { _aircraftSpawner = aircraftSpawner; }
    void SetInputHandler(IInputHandler* inputHandler) { _inputHandler = inputHandler; }
    void SetProjectileSpawner(IProjectileSpawner* projectileSpawner) {
        _projectileSpawner = projectileSpawner;
    }
    // May be null, in which case no IAvoidableManager is bound.
    void SetAvoidanceManager(AvoidanceManager* avoidanceManager) { _avoidanceManager = avoidanceManager; }

private:
    engine::Ref<IUIManager> _uiManager;
    engine::Ref<IFollowingCamera> _followingCamera;
    engine::Ref<IDamageTextSpawner> _damageTextSpawner;
    engine::Ref<IAircraftSpawner> _aircraftSpawner;
    engine::Ref<IInputHandler> _inputHandler;
    engine::Ref<IProjectileSpawner> _projectileSpawner;
    // Holds the concrete class, although the binding is made under IAvoidableManager; for the
    // other fields here the two types are the same.
    engine::Ref<AvoidanceManager> _avoidanceManager;
};

}  // namespace fendrel
