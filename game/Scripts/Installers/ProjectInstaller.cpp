/*
 * Builds the project-wide bindings in two passes: first the services that already exist as objects
 * of the context, then those the container makes itself. The first kind comes from the Ref fields
 * and is bound without a null test, so the authored data must be loaded into every field
 * beforehand. The fields have no setters; the field list in the header is what exposes them to
 * that data. A new service of this kind therefore needs a field, an entry in that list and a line
 * here.
 */
#include "game/Scripts/Installers/ProjectInstaller.h"

#include "engine/core/Log.h"
#include "engine/math/Clock.h"
#include "engine/math/Random.h"
#include "engine/platform/save/SaveFile.h"
#include "game/Scripts/Game/GameModeSystem/GameModeSelector.h"
#include "game/Scripts/Services/AssetManagement/AssetsProvider.h"
#include "game/Scripts/Services/AssetManagement/Catalogue/LocalContentCatalogue.h"
#include "game/Scripts/Services/Haptics/HapticsService.h"
#include "game/Scripts/Services/SaveLoad/AutoSaveLoadService.h"
#include "game/Scripts/Services/SceneLoading/SceneLoader.h"

namespace fendrel {

void ProjectInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IAssetManager>().FromInstance(_assetManager.Get());
    container.Bind<ICoroutineRunner>().FromInstance(_coroutineRunner.Get());
    // The field holds ScreenFaderBase, so the cast gives the interface the binding is made under.
    // A null pointer stays null through it.
    container.Bind<IScreenFader>().FromInstance(static_cast<IScreenFader*>(_screenFader.Get()));
    container.Bind<IOfflineService>().FromInstance(_offlineService.Get());
    container.Bind<IUIBlocker>().FromInstance(_uiBlocker.Get());
    container.Bind<IPool>().FromInstance(_mainPool.Get());
    container.Bind<IVfxSpawner>().FromInstance(_vfxSpawner.Get());
    container.Bind<IInventory>().FromInstance(_mainInventory.Get());
    container.Bind<IAircraftInitializer>().FromInstance(_aircraftInitializer.Get());
    container.Bind<IGameUpgradeInitializer>().FromInstance(_gameUpgradeInitializer.Get());
    container.Bind<IStatInitializer>().FromInstance(_statInitializer.Get());
    container.Bind<IDailyRewardManager>().FromInstance(_dailyRewardManager.Get());
    container.Bind<ILootManager>().FromInstance(_lootManager.Get());
    container.Bind<ISkillInitializer>().FromInstance(_skillInitializer.Get());
    container.Bind<ITransientInventory>().FromInstance(_transientInventory.Get());
    container.Bind<IChapterManager>().FromInstance(_chapterManager.Get());
    // Bound under its own class, so users ask for AudioSettingsChanger and not for an interface.
    container.Bind<AudioSettingsChanger>().FromInstance(_audioSettingsChanger.Get());
    container.Bind<IMusicPlayer>().FromInstance(_musicPlayer.Get());
    container.Bind<ISfxPlayer>().FromInstance(_sfxPlayer.Get());
    container.Bind<IWeaponInitializer>().FromInstance(_weaponInitializer.Get());
    container.Bind<IMessageNotificator>().FromInstance(_messageNotificator.Get());

    // From here on the container makes the objects, so these services need no field in the header
    // and no object in the context's layout.
    container.Bind<ISaveLoadService>().To<AutoSaveLoadService>().AsSingle();
    container.Bind<ISceneLoader>().To<SceneLoader>().AsSingle();
    container.Bind<IAssetsProvider>().To<AssetsProvider>().AsSingle();
    container.Bind<IHapticsService>().To<HapticsService>().AsSingle();
    container.Bind<IGameModeSelector>().To<GameModeSelector>().AsSingle();
    container.Bind<IContentCatalogue>().To<LocalContentCatalogue>().AsSingle();

    // The platform under the services: the save file in the save folder, the wall clock of dates
    // (daily resets) and the process-wide random generator.
    container.Bind<engine::SaveFile>().To<engine::SaveFile>().AsSingle();
    // Code that asks for IClock does not name the system clock, so another time source can be put
    // in by changing this line alone.
    container.Bind<engine::IClock>().To<engine::SystemClock>().AsSingle();
    // The generator already exists outside the container, so it is passed as an instance. Users of
    // IRandom draw from the same generator as code that calls DefaultRandom directly.
    container.Bind<engine::IRandom>().FromInstance(engine::DefaultRandom());

    // Written after the last binding, so this line in the log shows that the calls above have
    // returned.
    engine::Log::Info("ProjectInstaller InstallBindings");
}

}  // namespace fendrel
