#pragma once
// Mesh: triangles over vertices with position, normal, uv and colour, in the object's own space.
// Front faces wind clockwise seen from outside (the left-handed convention of the game's space).
// Vertex colours multiply the material's colour, which is how a composed mesh keeps a colour per
// part in one draw. Primitive builders are in Primitives.h.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/GpuResource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color32 color{255, 255, 255, 255};
};

class Mesh final : public GpuResource {
public:
    explicit Mesh(std::string name = "Mesh");

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    size_t TriangleCount() const { return _indices.size() / 3; }
    const BoundingBox& GetBounds() const { return _bounds; }

    // Replaces the geometry. Triangles naming a vertex that does not exist are dropped with an
    // error in the log, as is a trailing partial triangle.
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // Every vertex takes this colour (what a flat-coloured part wants).
    void SetColor(Color color);
    // Smooth normals from the triangles that share each vertex.
    void RecalculateNormals();

private:
    void RecalculateBounds();

    std::string _name;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    BoundingBox _bounds;
};

}  // namespace engine
