#include "content/ContentLibrary.h"

#include "content/audio/ClipRecipes.h"
#include "content/prefabs/Prefabs.h"
#include "content/scenes/Scenes.h"
#include "engine/assets/Registries.h"
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Installers/GameContentTypes.h"
#include "game/Scripts/Installers/MetaGameContentTypes.h"
#include "game/Scripts/Services/ABTesting/DevPlayerCohortSetting.h"

namespace content {

void RegisterAll() {
    fendrel::RegisterGameContentTypes();
    fendrel::RegisterMetaGameContentTypes();
    engine::SettingsRegistry::Register<fendrel::DevPlayerCohortSetting>();

    RegisterClips();
    RegisterPrefabs();
    RegisterScenes();
}

}  // namespace content
