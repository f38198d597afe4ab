#include "content/ContentLibrary.h"

#include "content/audio/ClipRecipes.h"
#include "content/prefabs/Prefabs.h"
#include "content/scenes/Scenes.h"
#include "game/Scripts/Installers/ContentTypes.h"

namespace content {

void RegisterAll() {
    fendrel::RegisterContentTypes();

    RegisterClips();
    RegisterPrefabs();
    RegisterScenes();
}

}  // namespace content
