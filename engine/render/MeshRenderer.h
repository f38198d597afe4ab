#pragma once
// Draws a mesh with a material at its object's transform. Renderers that share a mesh and a
// material are drawn together in one instanced draw, each with its own "_Color" and "_Fill"
// from its property block.
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Mesh;

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    bool GetWorldBounds(BoundingBox& out) const override;

protected:
    void Collect(RenderCollector& out) override;

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
