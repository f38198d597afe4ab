/*
 * Fills the engine's prefab registry with the content's builders, each under the string name by
 * which a catalogue entry asks for it. Single builders are registered here directly, while the
 * Register... calls between them let other prefab groups add their own entries. Registering only
 * stores functions: a tree is made later, when a template looks its builder up and runs it with a
 * build context and a root object. RegisterPrefabs therefore has to run before a template is
 * built, or the lookup by name finds nothing.
 */
#include "content/prefabs/Prefabs.h"

#include "content/audio/AudioContent.h"
#include "content/prefabs/AircraftPrefabs.h"
#include "content/prefabs/ChestPrefabs.h"
#include "content/prefabs/CollectiblePrefabs.h"
#include "content/prefabs/CurtainPrefabs.h"
#include "content/prefabs/DronePrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/prefabs/FinishPrefabs.h"
#include "content/prefabs/HealthBarPrefab.h"
#include "content/prefabs/HudPrefabs.h"
#include "content/prefabs/LevelObjectPrefabs.h"
#include "content/prefabs/LevelPrefabs.h"
#include "content/prefabs/LoadingScreenPrefab.h"
#include "content/prefabs/LootBoxPrefab.h"
#include "content/prefabs/PickUpPrefabs.h"
#include "content/prefabs/PopUpPrefabs.h"
#include "content/prefabs/ScreenPrefabs.h"
#include "content/prefabs/StageCameraPrefab.h"
#include "content/prefabs/TutorialPrefabs.h"
#include "content/prefabs/WeaponPrefabs.h"
#include "engine/assets/Registries.h"

#include <string>

namespace content {

void RegisterPrefabs() {
    engine::PrefabRegistry::Register("loading_screen", &BuildLoadingScreen);
    engine::PrefabRegistry::Register("alpha_curtain", &BuildAlphaCurtain);
    engine::PrefabRegistry::Register("ui_blocker", &BuildUIBlocker);
    engine::PrefabRegistry::Register("plane_pipit", &BuildPipit);
    engine::PrefabRegistry::Register("plane_bramblejet", &BuildBramblejet);
    engine::PrefabRegistry::Register("plane_stormcrane", &BuildStormcrane);
    engine::PrefabRegistry::Register("plane_solstice_kite", &BuildSolsticeKite);
    engine::PrefabRegistry::Register("sfx_emitter", &BuildSfxEmitter);
    engine::PrefabRegistry::Register("project_audio", &BuildProjectAudio);
    engine::PrefabRegistry::Register("stage_camera", &BuildStageCamera);
    // Levels count from 1 and include kGunLevels, so the names run gun_l1, gun_l2 and so on,
    // without a gun_l0.
    for (int level = 1; level <= kGunLevels; ++level) {
        // The lambda keeps its own copy of `level`, because it is called after the loop has ended;
        // a reference would dangle by then.
        engine::PrefabRegistry::Register(
            "gun_l" + std::to_string(level),
            [level](engine::BuildContext& ctx, engine::GameObject& root) { BuildGun(ctx, root, level); });
    }
    engine::PrefabRegistry::Register("bullet_s", &BuildSmallBullet);
    engine::PrefabRegistry::Register("bullet_l", &BuildLargeBullet);
    engine::PrefabRegistry::Register("vfx_flash", &BuildFlashVfx);
    engine::PrefabRegistry::Register("vfx_hit", &BuildHitVfx);
    engine::PrefabRegistry::Register("vfx_equip", &BuildEquipVfx);
    RegisterLevelObjectPrefabs();
    RegisterPopUpPrefabs();
    RegisterScreenPrefabs();
    RegisterHealthBarPrefab();
    engine::PrefabRegistry::Register("model_lootbox", &BuildLootBoxModel);
    RegisterLevelPrefabs();
    RegisterChestPrefabs();
    RegisterDronePrefabs();
    RegisterFinishPrefabs();
    RegisterCollectiblePrefabs();
    RegisterEnemyPrefabs();
    RegisterHudPrefabs();
    RegisterPickUpPrefabs();
    // The third argument is a root factory, found again under the same builder name when the
    // template is built.
    engine::PrefabRegistry::Register("tutorial_overlay", &BuildTutorialOverlay, &CreateTutorialOverlayRoot);
    RegisterTutorialPrefabs();
}

}  // namespace content
