#pragma once
// The bindings of the project-wide context, made once for the run: the services that live on
// objects of the project context (given by the scene data below), the services the container makes
// itself, and the platform's save file and clocks.
//
// Services the game does not have yet are not bound: the weapon initializer, the toast notificator
// and the haptics service.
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
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Audio/IMusicPlayer.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/Coroutines/ICoroutineRunner.h"
#include "game/Scripts/Services/Offline/IOfflineService.h"
#include "game/Scripts/Services/ScreenFading/ScreenFaderBase.h"
#include "game/Scripts/Services/UIBlocking/IUIBlocker.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/ITransientInventory.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "game/Scripts/Utilities/VFX/IVfxSpawner.h"

namespace fendrel {

class ProjectInstaller final : public engine::Component, public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override;

    // Scene data: the objects of the project context that serve as the services.
    void SetAssetManager(IAssetManager* assetManager) { _assetManager = assetManager; }
    void SetCoroutineRunner(ICoroutineRunner* coroutineRunner) { _coroutineRunner = coroutineRunner; }
    void SetScreenFader(ScreenFaderBase* screenFader) { _screenFader = screenFader; }
    void SetOfflineService(IOfflineService* offlineService) { _offlineService = offlineService; }
    void SetUIBlocker(IUIBlocker* uiBlocker) { _uiBlocker = uiBlocker; }
    void SetMainPool(IPool* mainPool) { _mainPool = mainPool; }
    void SetVfxSpawner(IVfxSpawner* vfxSpawner) { _vfxSpawner = vfxSpawner; }
    void SetMainInventory(IInventory* mainInventory) { _mainInventory = mainInventory; }
    void SetAircraftInitializer(IAircraftInitializer* aircraftInitializer) {
        _aircraftInitializer = aircraftInitializer;
    }
    void SetGameUpgradeInitializer(IGameUpgradeInitializer* gameUpgradeInitializer) {
        _gameUpgradeInitializer = gameUpgradeInitializer;
    }
    void SetStatInitializer(IStatInitializer* statInitializer) { _statInitializer = statInitializer; }
    void SetDailyRewardManager(IDailyRewardManager* dailyRewardManager) {
        _dailyRewardManager = dailyRewardManager;
    }
    void SetLootManager(ILootManager* lootManager) { _lootManager = lootManager; }
    void SetSkillInitializer(ISkillInitializer* skillInitializer) { _skillInitializer = skillInitializer; }
    void SetTransientInventory(ITransientInventory* transientInventory) {
        _transientInventory = transientInventory;
    }
    void SetChapterManager(IChapterManager* chapterManager) { _chapterManager = chapterManager; }
    void SetAudioSettingsChanger(AudioSettingsChanger* changer) { _audioSettingsChanger = changer; }
    void SetMusicPlayer(IMusicPlayer* musicPlayer) { _musicPlayer = musicPlayer; }
    void SetSfxPlayer(ISfxPlayer* sfxPlayer) { _sfxPlayer = sfxPlayer; }

private:
    engine::Ref<IAssetManager> _assetManager;
    engine::Ref<ICoroutineRunner> _coroutineRunner;
    engine::Ref<ScreenFaderBase> _screenFader;
    engine::Ref<IOfflineService> _offlineService;
    engine::Ref<IUIBlocker> _uiBlocker;
    engine::Ref<IPool> _mainPool;
    engine::Ref<IVfxSpawner> _vfxSpawner;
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
    engine::Ref<ISfxPlayer> _sfxPlayer;
};

}  // namespace fendrel
