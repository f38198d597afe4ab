#pragma once
// The bindings of the project-wide context, made once for the run: the services that live on
// objects of the project context (each a field below, authored in the context's layout), the
// services the container makes itself, and the platform's save file and clocks.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/DailyRewardSystem/IDailyRewardManager.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/WeaponSystem/IWeaponInitializer.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Audio/IMusicPlayer.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/Coroutines/ICoroutineRunner.h"
#include "game/Scripts/Services/Offline/IOfflineService.h"
#include "game/Scripts/Services/ScreenFading/ScreenFaderBase.h"
#include "game/Scripts/Services/UIBlocking/IUIBlocker.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/ITransientInventory.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

namespace fendrel {

class ProjectInstaller final : public engine::Component, public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override;

private:
    engine::Ref<IAssetManager> _assetManager;
    engine::Ref<ICoroutineRunner> _coroutineRunner;
    engine::Ref<ScreenFaderBase> _screenFader;
    engine::Ref<IOfflineService> _offlineService;
    engine::Ref<IUIBlocker> _uiBlocker;
    engine::Ref<IPool> _mainPool;
    engine::Ref<IVfxSpawner> _vfxSpawner;
    engine::Ref<ISfxPlayer> _sfxPlayer;
    engine::Ref<IInventory> _mainInventory;
    engine::Ref<IAircraftInitializer> _aircraftInitializer;
    engine::Ref<IGameUpgradeInitializer> _gameUpgradeInitializer;
    engine::Ref<IStatInitializer> _statInitializer;
    engine::Ref<IDailyRewardManager> _dailyRewardManager;
    engine::Ref<ILootManager> _lootManager;
    engine::Ref<ISkillInitializer> _skillInitializer;
    engine::Ref<ITransientInventory> _transientInventory;
    engine::Ref<IChapterManager> _chapterManager;
    engine::Ref<AudioSettingsChanger> _audioSettingsChanger;
    engine::Ref<IMusicPlayer> _musicPlayer;
    engine::Ref<IWeaponInitializer> _weaponInitializer;
    engine::Ref<IMessageNotificator> _messageNotificator;

    // Authored as data: each field names the object of the context that serves (a path below the
    // context's root, "Managers/ChapterManager").
    ENGINE_SETTINGS_FIELDS(ProjectInstaller, _assetManager, _coroutineRunner, _screenFader, _offlineService,
                           _uiBlocker, _mainPool, _vfxSpawner, _mainInventory, _aircraftInitializer,
                           _gameUpgradeInitializer, _statInitializer, _dailyRewardManager, _lootManager,
                           _skillInitializer, _transientInventory, _chapterManager, _audioSettingsChanger,
                           _musicPlayer, _sfxPlayer, _weaponInitializer, _messageNotificator)
};

}  // namespace fendrel
