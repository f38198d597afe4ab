/*
 * Holds references to the scene's objects from the moment the setters store them until
 * InstallBindings passes them to the container. Each setter only fills the field of the matching
 * name; nothing is bound by it. The setters must therefore run first, since a pointer stored after
 * InstallBindings does not reach the bindings already made. A new scene object needs a field, a
 * setter and a line in InstallBindings.
 */
#pragma once
// The bindings of a "Game" scene: its scene objects (given by the scene data below), the input
// service, the game state machine and the factories.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftSpawner.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/LevelSystem/ILevelInitializer.h"
#include "game/Scripts/Game/PickUpSystem/IPickUpSpawner.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/SkillSystem/ISkillSpawner.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponSpawner.h"
#include "game/Scripts/Services/Input/IInputService.h"
#include "game/Scripts/UI/ElementSpawner/IDamageTextSpawner.h"
#include "game/Scripts/UI/HUDSystem/IHUDInitializer.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/ViewManagement/IUIManager.h"

namespace fendrel {

// Both bases are needed: as a component it can sit on an object of the scene, and as an installer
// it can be called by code that knows only engine::Installer.
class GameInstaller final : public engine::Component, public engine::Installer {
public:
    // Reads the fields at the time of the call. The UI manager, the camera, the input handler and
    // the aircraft, weapon and projectile spawners are bound without a null test, so these six
    // must be set beforehand.
    void InstallBindings(engine::Container& container) override;

    // Scene data.
    void SetUIManager(IUIManager* uiManager) { _uiManager = uiManager; }
    // Optional: with null here, InstallBindings leaves IUIObjectRender unbound. The same holds for
    // the tutorials manager, the level and HUD initializers, and the damage text, environment,
    // skill and pick-up spawners.
    void SetUIObjectRender(IUIObjectRender* objectRender) { _uiObjectRender = objectRender; }
    void SetFollowingCamera(IFollowingCamera* followingCamera) { _followingCamera = followingCamera; }
    // Takes the concrete class, which is also the type it is bound under.
    void SetTutorialsManager(TutorialsManager* tutorialsManager) { _tutorialsManager = tutorialsManager; }
    void SetDamageTextSpawner(IDamageTextSpawner* damageTextSpawner) {
        _damageTextSpawner = damageTextSpawner;
    }
    void SetAircraftSpawner(IAircraftSpawner* aircraftSpawner) { _aircraftSpawner = aircraftSpawner; }
    void SetInputHandler(IInputHandler* inputHandler) { _inputHandler = inputHandler; }
    void SetWeaponSpawner(IWeaponSpawner* weaponSpawner) { _weaponSpawner = weaponSpawner; }
    void SetProjectileSpawner(IProjectileSpawner* projectileSpawner) {
        _projectileSpawner = projectileSpawner;
    }
    void SetEnvironmentSpawner(IEnvironmentSpawner* environmentSpawner) {
        _environmentSpawner = environmentSpawner;
    }
    void SetLevelInitializer(ILevelInitializer* levelInitializer) { _levelInitializer = levelInitializer; }
    void SetSkillSpawner(ISkillSpawner* skillSpawner) { _skillSpawner = skillSpawner; }
    void SetPickUpSpawner(IPickUpSpawner* pickUpSpawner) { _pickUpSpawner = pickUpSpawner; }
    void SetHUDInitializer(IHUDInitializer* hudInitializer) { _hudInitializer = hudInitializer; }

private:
    // Each field has the type its object is bound under, so changing one means changing the field,
    // the setter and the Bind line together. This class creates none of the objects; they come
    // from the scene.
    engine::Ref<IUIManager> _uiManager;
    engine::Ref<IUIObjectRender> _uiObjectRender;
    engine::Ref<IFollowingCamera> _followingCamera;
    engine::Ref<TutorialsManager> _tutorialsManager;
    engine::Ref<IDamageTextSpawner> _damageTextSpawner;
    engine::Ref<IAircraftSpawner> _aircraftSpawner;
    engine::Ref<IInputHandler> _inputHandler;
    engine::Ref<IWeaponSpawner> _weaponSpawner;
    engine::Ref<IProjectileSpawner> _projectileSpawner;
    engine::Ref<IEnvironmentSpawner> _environmentSpawner;
    engine::Ref<ILevelInitializer> _levelInitializer;
    engine::Ref<ISkillSpawner> _skillSpawner;
    engine::Ref<IPickUpSpawner> _pickUpSpawner;
    engine::Ref<IHUDInitializer> _hudInitializer;
};

}  // namespace fendrel
