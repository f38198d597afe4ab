#include "content/prefabs/Prefabs.h"

#include "content/audio/AudioContent.h"
#include "content/prefabs/CurtainPrefabs.h"
#include "content/prefabs/LoadingScreenPrefab.h"
#include "content/prefabs/StageCameraPrefab.h"
#include "engine/assets/Registries.h"

namespace content {

void RegisterPrefabs() {
    engine::PrefabRegistry::Register("loading_screen", &BuildLoadingScreen);
    engine::PrefabRegistry::Register("alpha_curtain", &BuildAlphaCurtain);
    engine::PrefabRegistry::Register("ui_blocker", &BuildUIBlocker);
    engine::PrefabRegistry::Register("sfx_emitter", &BuildSfxEmitter);
    engine::PrefabRegistry::Register("stage_camera", &BuildStageCamera);
}

}  // namespace content
