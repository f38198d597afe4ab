/*
 * Looks up an entry's builder by name and builds its template at once, turning failures into a
 * null result and a reason.
 */
#include "content/prefabs/TemplateBuild.h"

#include "engine/assets/Registries.h"

#include <exception>

namespace content {

std::unique_ptr<engine::Prefab> BuildTemplate(const engine::CatalogueEntry& entry, std::string& why) {
    const engine::PrefabBuilder* builder = engine::PrefabRegistry::Find(entry.builder);
    if (builder == nullptr) {
        why = "its builder '" + entry.builder + "' is not registered";
        return nullptr;
    }
    try {
        auto prefab = std::make_unique<engine::Prefab>(
            entry.key, *builder, engine::PrefabRegistry::FindRootFactory(entry.builder));
        // Forces the build inside the try, so that a builder's exception ends up in `why`.
        prefab->Template();
        return prefab;
    } catch (const std::exception& error) {
        why = error.what();
        return nullptr;
    }
}

}  // namespace content
