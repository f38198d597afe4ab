#include "content/ContentLibrary.h"

#include "content/prefabs/Prefabs.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StandInServices.h"
#include "engine/assets/Registries.h"
#include "game/Scripts/Installers/ContentTypes.h"

namespace content {

void RegisterAll() {
    fendrel::RegisterContentTypes();
    // The silent sound-effect player the project context authors until the audio service exists.
    engine::ComponentRegistry::Register<StandInSfxPlayer>("StandInSfxPlayer");

    RegisterPrefabs();
    RegisterScenes();
}

} // namespace content
