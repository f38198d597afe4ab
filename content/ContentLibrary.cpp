#include "content/ContentLibrary.h"

#include "content/audio/ClipRecipes.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/UiBuild.h"
#include "content/scenes/Scenes.h"
#include "engine/ui/GlyphSprite.h"
#include "game/Scripts/Installers/ContentTypes.h"

namespace content {

void RegisterAll() {
    fendrel::RegisterContentTypes();
    // Before any settings are read: their glyph icons are checked against it.
    engine::ui::SetIconFont(ui::UiFont());

    RegisterClips();
    RegisterPrefabs();
    RegisterScenes();
}

}  // namespace content
