// The project context: the objects that live for the whole run and serve the project-wide
// bindings. The engine-side services are made here; the managers that carry tuning data come from
// the "project_managers" layout, whose components name their settings by catalogue key.
#include "content/audio/AudioContent.h"
#include "content/scenes/Scenes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"
#include "game/Scripts/Game/ChapterSystem/ChapterManager.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardManager.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeInitializer.h"
#include "game/Scripts/Game/LootSystem/LootManager.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/StatSystem/StatInitializer.h"
#include "game/Scripts/Installers/ProductionInstaller.h"
#include "game/Scripts/Installers/ProjectInstaller.h"
#include "game/Scripts/Services/AssetManagement/AssetManager.h"
#include "game/Scripts/Services/Coroutines/CoroutineRunner.h"
#include "game/Scripts/Services/Offline/OfflineService.h"
#include "game/Scripts/Services/ScreenFading/AlphaScreenFader.h"
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"
#include "game/Scripts/Utilities/InventorySystem/Inventory.h"
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"

#include <string>

namespace content {

namespace {

template <class T>
T& Required(engine::GameObject& tree, const char* what) {
    T* found = tree.GetComponentInChildren<T>(true);
    if (found == nullptr) {
        throw engine::BuildError(std::string("The project context has no ") + what);
    }
    return *found;
}

// The pools are filled ahead of time only once every template they list exists: a pool entry
// without its template would be an error at every start.
const fendrel::PoolingSettings* PoolingSettingsWhenComplete(engine::Assets& assets) {
    const engine::Catalogue& catalogue = assets.GetCatalogue();
    if (catalogue.Find(kPoolingSettingsKey) == nullptr) {
        return nullptr;
    }
    auto* settings = assets.Load<fendrel::PoolingSettings>(kPoolingSettingsKey);
    int missing = 0;
    for (const fendrel::PoolSettings& pool : settings->PoolsSettings()) {
        if (catalogue.Find(pool.OriginalPrefab().RuntimeKey()) == nullptr) {
            ++missing;
        }
    }
    if (missing > 0) {
        engine::Log::Info(
            "MainPool: {} of its templates are not in the content yet; pools are made on first use", missing);
        return nullptr;
    }
    return settings;
}

}  // namespace

void BuildProjectContext(engine::BuildContext& ctx) {
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    engine::GameObject& root = ctx.Create("ProjectContext");
    engine::Transform& parent = root.GetTransform();

    auto& installer = ctx.Add<fendrel::ProjectInstaller>(root);
    auto& production = ctx.Add<fendrel::ProductionInstaller>(root);
    ctx.AddInstaller(installer);
    ctx.AddInstaller(production);

    auto& assetManager = ctx.Add<fendrel::AssetManager>(ctx.Create("AssetManager", &parent));
    assetManager.SetLoadingScreenReference(engine::AssetReference(kLoadingScreenKey));
    installer.SetAssetManager(&assetManager);
    installer.SetCoroutineRunner(&ctx.Add<fendrel::CoroutineRunner>(ctx.Create("CoroutineRunner", &parent)));
    installer.SetOfflineService(&ctx.Add<fendrel::OfflineService>(ctx.Create("OfflineService", &parent)));

    engine::GameObject& curtain = ctx.Nest(*assets.Load<engine::Prefab>(kCurtainKey), &parent);
    installer.SetScreenFader(&Required<fendrel::AlphaScreenFader>(curtain, "curtain"));
    engine::GameObject& blocker = ctx.Nest(*assets.Load<engine::Prefab>(kUIBlockerKey), &parent);
    installer.SetUIBlocker(&Required<fendrel::UIBlocker>(blocker, "UI blocker"));

    auto& pool = ctx.Add<fendrel::MainPool>(ctx.Create("MainPool", &parent));
    pool.SetPoolingSettings(PoolingSettingsWhenComplete(assets));
    installer.SetMainPool(&pool);
    installer.SetVfxSpawner(&ctx.Add<fendrel::VfxSpawner>(ctx.Create("VfxSpawner", &parent)));

    engine::GameObject& managers = ctx.Nest(*assets.Load<engine::Prefab>(kProjectManagersKey), &parent);
    installer.SetMainInventory(&Required<fendrel::Inventory>(managers, "main inventory"));
    installer.SetTransientInventory(&Required<fendrel::TransientInventory>(managers, "transient inventory"));
    installer.SetAircraftInitializer(
        &Required<fendrel::AircraftInitializer>(managers, "aircraft initializer"));
    installer.SetGameUpgradeInitializer(
        &Required<fendrel::GameUpgradeInitializer>(managers, "game-upgrade initializer"));
    installer.SetStatInitializer(&Required<fendrel::StatInitializer>(managers, "stat initializer"));
    installer.SetDailyRewardManager(&Required<fendrel::DailyRewardManager>(managers, "daily-reward manager"));
    installer.SetLootManager(&Required<fendrel::LootManager>(managers, "loot manager"));
    installer.SetSkillInitializer(&Required<fendrel::SkillInitializer>(managers, "skill initializer"));
    installer.SetChapterManager(&Required<fendrel::ChapterManager>(managers, "chapter manager"));

    const AudioServices audio = AddAudioServices(ctx, parent);
    installer.SetAudioSettingsChanger(audio.settingsChanger);
    installer.SetMusicPlayer(audio.musicPlayer);
    installer.SetSfxPlayer(audio.sfxPlayer);
}

}  // namespace content
