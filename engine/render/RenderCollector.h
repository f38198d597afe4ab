#pragma once
// What a renderer hands the RenderSystem for one camera: instanced mesh draws and dynamic
// geometry (particles, ribbons, text) written straight into the frame's buffers. Items are
// sorted and batched after every renderer has been heard; nothing here allocates once the
// buffers have grown to the scene's size.
#include "engine/render/RenderTypes.h"

#include <cstdint>

namespace engine {

class Material;
class Mesh;
class MaterialPropertyBlock;
class PropertySet;
struct Vertex;

class RenderCollector {
public:
    virtual ~RenderCollector() = default;

    const CameraView& View() const { return *_view; }

    virtual void AddMesh(const Mesh& mesh, const Material& material, const MaterialPropertyBlock* block,
                         const Matrix4x4& model) = 0;

    struct Geometry {
        Vertex* vertices = nullptr;
        uint16_t* indices = nullptr;
    };
    // Room for this item's vertices and its indices (0-based into its own vertices). Fill it
    // before the next call. Null pointers when the counts are 0 or above 65535 vertices.
    virtual Geometry AddDynamic(int vertexCount, int indexCount, const Material& material,
                                const MaterialPropertyBlock* block, const Matrix4x4& model,
                                Color tint = Color::White()) = 0;
    // Counted in the frame's statistics.
    virtual void CountParticles(int n) = 0;

protected:
    const CameraView* _view = nullptr;
};

}  // namespace engine
