/*
 * Publishes the scene's objects in the container under the types that other code asks for. Objects
 * the scene must have are bound straight from their fields, while optional ones are bound only
 * when the field is not null. The factories and the state machine have no field: the container
 * makes them, one shared instance of each.
 */
#include "game/Scripts/Installers/GameInstaller.h"

#include "game/Scripts/Factories/DependencyFactories/SceneDependencyFactory.h"
#include "game/Scripts/Factories/States/StateFactory.h"
#include "game/Scripts/Infrastructure/GameHandler/GameStateMachine.h"
#include "game/Scripts/Installers/SceneInputBinding.h"

namespace fendrel {

void GameInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IUIManager>().FromInstance(_uiManager.Get());
    container.Bind<IFollowingCamera>().FromInstance(_followingCamera.Get());
    // The test keeps a null pointer out of the container: a scene without this object has no
    // binding for the type at all. Code that asks for an optional type must therefore cope with a
    // missing binding.
    if (IDamageTextSpawner* damageTextSpawner = _damageTextSpawner.Get()) {
        container.Bind<IDamageTextSpawner>().FromInstance(damageTextSpawner);
    }
    if (IHUDInitializer* hudInitializer = _hudInitializer.Get()) {
        container.Bind<IHUDInitializer>().FromInstance(hudInitializer);
    }
    if (IUIObjectRender* objectRender = _uiObjectRender.Get()) {
        container.Bind<IUIObjectRender>().FromInstance(objectRender);
    }
    container.Bind<ISceneDependencyFactory>().To<SceneDependencyFactory>().AsSingle();
    if (TutorialsManager* tutorialsManager = _tutorialsManager.Get()) {
        container.Bind<TutorialsManager>().FromInstance(tutorialsManager);
    }
    container.Bind<IAircraftSpawner>().FromInstance(_aircraftSpawner.Get());
    container.Bind<IWeaponSpawner>().FromInstance(_weaponSpawner.Get());
    container.Bind<IProjectileSpawner>().FromInstance(_projectileSpawner.Get());
    if (IEnvironmentSpawner* environmentSpawner = _environmentSpawner.Get()) {
        container.Bind<IEnvironmentSpawner>().FromInstance(environmentSpawner);
    }
    if (ILevelInitializer* levelInitializer = _levelInitializer.Get()) {
        container.Bind<ILevelInitializer>().FromInstance(levelInitializer);
    }
    if (ISkillSpawner* skillSpawner = _skillSpawner.Get()) {
        container.Bind<ISkillSpawner>().FromInstance(skillSpawner);
    }
    if (IPickUpSpawner* pickUpSpawner = _pickUpSpawner.Get()) {
        container.Bind<IPickUpSpawner>().FromInstance(pickUpSpawner);
    }
    container.Bind<IInputHandler>().FromInstance(_inputHandler.Get());
    // GameplayInstaller calls the same helper, so a change to how input is bound reaches both
    // kinds of scene.
    BindInputService(container);
    // Bound to itself, with no interface between, so users ask for GameStateMachine by its class.
    container.Bind<GameStateMachine>().To<GameStateMachine>().AsSingle();
    container.Bind<IStateFactory>().To<StateFactory>().AsSingle();
}

}  // namespace fendrel
