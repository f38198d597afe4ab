/*
 * Builds into a local surface first and publishes it only on success.
 */
#include "game/Scripts/Utilities/Navigation/NavMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/platform/navigation/Navigation.h"

#include <string>

namespace fendrel {

void NavMeshBuilder::Build() {
    std::string error;
    std::shared_ptr<engine::NavMesh> surface =
        engine::NavMesh::Build(_navMeshSurface.geometry, _navMeshSurface.settings, error);
    // Returning before SetSurface is what keeps the previous surface in use.
    if (surface == nullptr) {
        engine::Log::Error("NavMeshBuilder '{}': the navigation surface was not built: {}", Name(), error);
        return;
    }
    // Only the inputs stay in the builder, so Build can be called again.
    engine::Navigation::SetSurface(std::move(surface));
}

}  // namespace fendrel
