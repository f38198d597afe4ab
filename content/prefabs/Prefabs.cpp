#include "content/prefabs/Prefabs.h"

#include "content/audio/AudioContent.h"
#include "content/prefabs/AircraftPrefabs.h"
#include "content/prefabs/CurtainPrefabs.h"
#include "content/prefabs/LevelObjectPrefabs.h"
#include "content/prefabs/LoadingScreenPrefab.h"
#include "content/prefabs/StageCameraPrefab.h"
#include "engine/assets/Registries.h"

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
    RegisterLevelObjectPrefabs();
}

}  // namespace content
