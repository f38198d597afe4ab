#pragma once
// Builds its navigation surface (the geometry and agent settings it was given) and makes it the
// engine's current walkable surface. A surface that cannot be built is logged and the previous
// one stays.
#include "engine/core/Component.h"
#include "engine/platform/navigation/NavMesh.h"
#include "game/Scripts/Utilities/Navigation/INavMeshBuilder.h"

namespace fendrel {

class NavMeshBuilder final : public engine::Component, public INavMeshBuilder {
public:
    struct NavMeshSurface {
        engine::NavGeometry geometry;
        engine::NavBuildSettings settings;
    };

    void SetSurface(NavMeshSurface surface) { _navMeshSurface = std::move(surface); }
    void Build() override;

private:
    NavMeshSurface _navMeshSurface;
};

}  // namespace fendrel
