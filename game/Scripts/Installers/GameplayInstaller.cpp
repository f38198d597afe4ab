/*
 * Binds the gameplay scene's objects by the same scheme as GameInstaller: required ones directly,
 * optional ones after a null test. The state factory is the one binding in this method that has
 * the container make the object itself. ISceneDependencyFactory, which GameInstaller binds, gets
 * no line here, so code shared by both scenes should not count on it.
 */
#include "game/Scripts/Installers/GameplayInstaller.h"

#include "game/Scripts/Factories/States/StateFactory.h"
#include "game/Scripts/Installers/SceneInputBinding.h"

namespace fendrel {

void GameplayInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IUIManager>().FromInstance(_uiManager.Get());
    container.Bind<IFollowingCamera>().FromInstance(_followingCamera.Get());
    if (IDamageTextSpawner* damageTextSpawner = _damageTextSpawner.Get()) {
        container.Bind<IDamageTextSpawner>().FromInstance(damageTextSpawner);
    }
    // The factory is bound although this method binds no GameStateMachine, so code in this scene
    // can still ask for IStateFactory.
    container.Bind<IStateFactory>().To<StateFactory>().AsSingle();
    if (TutorialsManager* tutorialsManager = _tutorialsManager.Get()) {
        container.Bind<TutorialsManager>().FromInstance(tutorialsManager);
    }
    container.Bind<IAircraftSpawner>().FromInstance(_aircraftSpawner.Get());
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
    container.Bind<IInputHandler>().FromInstance(_inputHandler.Get());
    if (IHUDInitializer* hudInitializer = _hudInitializer.Get()) {
        container.Bind<IHUDInitializer>().FromInstance(hudInitializer);
    }
    BindInputService(container);
    // Users see only IAvoidableManager. The cast turns the concrete pointer into that interface
    // before binding, and the test skips the binding when the scene has no manager.
    if (AvoidanceManager* avoidanceManager = _avoidanceManager.Get()) {
        container.Bind<IAvoidableManager>().FromInstance(static_cast<IAvoidableManager*>(avoidanceManager));
    }
    if (IPickUpSpawner* pickUpSpawner = _pickUpSpawner.Get()) {
        container.Bind<IPickUpSpawner>().FromInstance(pickUpSpawner);
    }
}

}  // namespace fendrel
