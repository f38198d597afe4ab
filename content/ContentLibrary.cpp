#include "content/ContentLibrary.h"

#include "content/prefabs/Prefabs.h"
#include "content/scenes/Scenes.h"
#include "game/Scripts/Installers/ContentTypes.h"

namespace content {

void RegisterAll() {
    fendrel::RegisterContentTypes();

    RegisterPrefabs();
    RegisterScenes();
}

} // namespace content
