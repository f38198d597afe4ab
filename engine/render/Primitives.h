#pragma once
// Builders of the primitive meshes the game's look is made of, and MeshBuilder for composed
// meshes (an aircraft of cylinders, boxes and cones as one mesh with a colour per part).
// Every primitive is centred on its origin; round ones stand along y.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {

struct Primitives {
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Flat caps; `segments` 6 makes a hexagonal dais.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // `height` is the whole length, caps included (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int rings = 8);
    // Base at -height / 2, apex at +height / 2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // In the xz plane, facing up; `subdivisions` quads along each side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // In the xy plane, facing -z (toward a camera that looks along +z at it).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
};

class MeshBuilder {
public:
    // Appends the part moved by `transform`, its vertex colours multiplied by `color`. A mirroring
    // transform keeps the part's faces pointing outward.
    MeshBuilder& Add(const Mesh& part, const Matrix4x4& transform, Color color = Color::White());
    MeshBuilder& Add(const Mesh& part, Vector3 position, Quaternion rotation = Quaternion::Identity(),
                     Vector3 scale = Vector3::One(), Color color = Color::White()) {
        return Add(part, Matrix4x4::TRS(position, rotation, scale), color);
    }
    size_t VertexCount() const { return _vertices.size(); }
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace engine
