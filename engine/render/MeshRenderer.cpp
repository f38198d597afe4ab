/*
 * Feeds one mesh to the collector with its material, property block and world matrix, and reports
 * the mesh's bounds in world space.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : _mesh(std::move(mesh)) {
    SetSharedMaterial(std::move(material));
}

bool MeshRenderer::GetWorldBounds(BoundingBox& out) const {
    // Without triangles there is nothing to bound, and out is left untouched.
    if (!_mesh || _mesh->Indices().empty()) {
        return false;
    }
    out = _mesh->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
    return true;
}

void MeshRenderer::Collect(RenderCollector& out) {
    out.AddMesh(*_mesh, DrawMaterial(), Block(), GetTransform().LocalToWorldMatrix());
}

}  // namespace engine
