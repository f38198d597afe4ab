/*
 * Generates vertices and triangles for the primitive meshes and merges finished meshes into one.
 * Each primitive adds its vertices to a local Geometry first, then names them by index in
 * triangles or quads along with a rough outward direction; Geometry uses that direction to settle
 * the winding, so callers need not track corner order. Build comes last, because it moves the
 * arrays into the Mesh. MeshBuilder keeps its own arrays across Add calls and appends transformed
 * copies of whole meshes to them.
 */
#include "engine/render/Primitives.h"

#include <algorithm>

namespace engine {

namespace {

// Collects vertices and triangles; each triangle is wound so that its face points away from the
// given outward direction's opposite (clockwise seen from outside). Degenerate triangles (poles)
// are left out.
class Geometry {
public:
    // The returned index is the vertex's place in insertion order. The grid builders rely on this
    // and compute indices from row and column instead of storing them.
    uint32_t AddVertex(Vector3 p, Vector3 n, Vector2 uv) {
        _vertices.push_back({p, n, uv, {255, 255, 255, 255}});
        return static_cast<uint32_t>(_vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        const Vector3 pa = _vertices[a].position, pb = _vertices[b].position, pc = _vertices[c].position;
        const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
        // The cross product is twice the triangle's area long, so this drops areas below about
        // 5e-8. A tolerance is needed because the float cosine at a pole need not be exactly zero,
        // which leaves slivers there instead of exact duplicates.
        if (n.SqrMagnitude() < 1e-14f) {
            return;
        }
        // Only the sign of the dot product counts, so `outward` need not be unit length or exact,
        // just on the correct side of the face. Swapping two corners reverses the winding.
        if (Vector3::Dot(n, outward) < 0.0f) {
            std::swap(b, c);
        }
        _indices.insert(_indices.end(), {a, b, c});
    }
    // a b c d around the quad in either direction.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
        // Both triangles share the diagonal a-c. Each is checked on its own, so a quad with two
        // corners at a pole still yields its one real triangle.
        AddTriangle(a, b, c, outward);
        AddTriangle(a, c, d, outward);
    }
    Vector3 Position(uint32_t i) const { return _vertices[i].position; }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        // Moves both arrays out, so the Geometry has nothing left to build from afterwards.
        mesh->SetGeometry(std::move(_vertices), std::move(_indices));
        return mesh;
    }

private:
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
};

// For a shape around the origin, the centre of a face is also a usable outward direction.
Vector3 Centroid(const Geometry& g, uint32_t a, uint32_t b, uint32_t c) {
    return (g.Position(a) + g.Position(b) + g.Position(c)) / 3.0f;
}

// A flat disc of `segments` sides at height y facing `up` (+1) or down (-1).
void AddCap(Geometry& g, float radius, float y, int segments, float up) {
    // Serves as the vertex normal and as the winding hint. The cap has its own rim vertices
    // because the side wall needs different normals at the same positions.
    const Vector3 n{0, up, 0};
    const uint32_t centre = g.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t prev = 0;
    // Runs to `segments` inclusive: the last rim vertex repeats the first position and closes the
    // disc. The first pass only sets `prev`, so 6 segments give 7 rim vertices and 6 triangles.
    for (int s = 0; s <= segments; ++s) {
        const float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
        const float sx = Mathf::Sin(a), cz = Mathf::Cos(a);
        const uint32_t v =
            g.AddVertex({sx * radius, y, cz * radius}, n, {0.5f + sx * 0.5f, 0.5f + cz * 0.5f});
        if (s > 0) {
            g.AddTriangle(centre, prev, v, n);
        }
        prev = v;
    }
}

int AtLeast(int v, int min) {
    return v < min ? min : v;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(Vector3 size) {
    Geometry g;
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, up;
    };
    // Each `up` must be perpendicular to its normal, or the cross product below would not give the
    // face's other axis.
    const Face faces[] = {{Vector3::Right(), Vector3::Up()},   {Vector3::Left(), Vector3::Up()},
                          {Vector3::Up(), Vector3::Forward()}, {Vector3::Down(), Vector3::Back()},
                          {Vector3::Forward(), Vector3::Up()}, {Vector3::Back(), Vector3::Up()}};
    for (const Face& f : faces) {
        // Right as seen by someone looking at the face from outside (along -normal).
        const Vector3 right = Vector3::Cross(f.up, -f.normal);
        // Each of the three vectors lies along one axis, so Scale picks that axis's half extent.
        // For size (2, 4, 6) the +x face gets c = (1, 0, 0), v = (0, 2, 0) and u of length 3 along
        // z. Corners are not shared between faces, which keeps the edges hard.
        const Vector3 c = Vector3::Scale(f.normal, h);
        const Vector3 u = Vector3::Scale(right, h);
        const Vector3 v = Vector3::Scale(f.up, h);
        const uint32_t bl = g.AddVertex(c - u - v, f.normal, {0, 0});
        const uint32_t tl = g.AddVertex(c - u + v, f.normal, {0, 1});
        const uint32_t tr = g.AddVertex(c + u + v, f.normal, {1, 1});
        const uint32_t br = g.AddVertex(c + u - v, f.normal, {1, 0});
        g.AddQuad(bl, tl, tr, br, f.normal);
    }
    return g.Build("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    segments = AtLeast(segments, 3);
    // With one ring, both rows would be poles and no surface would lie between them.
    rings = AtLeast(rings, 2);
    Geometry g;
    // One column more than there are segments: the seam is stored twice, with u = 0 and u = 1, so
    // the texture does not run backwards across the last segment. The defaults give 17 rows of 25
    // vertices.
    const int cols = segments + 1;
    for (int r = 0; r <= rings; ++r) {
        const float lat = -Mathf::PI * 0.5f + Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float lon = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{Mathf::Cos(lat) * Mathf::Sin(lon), Mathf::Sin(lat),
                            Mathf::Cos(lat) * Mathf::Cos(lon)};
            g.AddVertex(n * radius, n,
                        {static_cast<float>(s) / static_cast<float>(segments),
                         static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint32_t>(r * cols + s);
            const auto b = static_cast<uint32_t>((r + 1) * cols + s);
            // c and d are the neighbours in the next column. The extra seam column keeps s + 1
            // within the same row, so no wrap-around is needed.
            const uint32_t c = b + 1, d = a + 1;
            g.AddQuad(a, b, c, d, Centroid(g, a, b, c));
        }
    }
    return g.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    Geometry g;
    const float h = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 n{Mathf::Sin(a), 0, Mathf::Cos(a)};
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        // Bottom vertices get even indices and top ones odd, so column s starts at 2 * s. The
        // quads below depend on this order.
        g.AddVertex({n.x * radius, -h, n.z * radius}, n, {u, 0});
        g.AddVertex({n.x * radius, h, n.z * radius}, n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        const auto i = static_cast<uint32_t>(s * 2);
        // Midpoint of the quad's diagonal, from the bottom of this column to the top of the next;
        // without its y it points straight away from the axis.
        const Vector3 mid = (g.Position(i) + g.Position(i + 3)) * 0.5f;
        g.AddQuad(i, i + 1, i + 3, i + 2, Vector3{mid.x, 0, mid.z});
    }
    AddCap(g, radius, h, segments, 1.0f);
    AddCap(g, radius, -h, segments, -1.0f);
    return g.Build("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 1);  // per hemisphere
    // Must come before `half`, which would otherwise turn negative for a short capsule and break
    // the std::clamp range below. At exactly 2 * radius, `half` is 0 and the shape is a sphere.
    height = std::max(height, radius * 2.0f);
    const float half = height * 0.5f - radius;  // centre of each hemisphere
    Geometry g;
    const int cols = segments + 1;
    // Rows from the bottom pole to the top pole; the equator row appears twice (one per half),
    // which makes the straight middle part.
    const int rows = 2 * (rings + 1);
    for (int r = 0; r < rows; ++r) {
        // With 8 rings, rows 0 to 8 are the lower half and rows 9 to 17 the upper. Rows 8 and 9
        // both have latitude 0 but differ in `cy`, so the quads between them form the straight
        // wall.
        const bool top = r > rings;
        const int k = top ? r - (rings + 1) : r;
        const float lat =
            top ? Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(rings)
                : -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(rings);
        const float cy = top ? half : -half;
        for (int s = 0; s <= segments; ++s) {
            const float lon = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{Mathf::Cos(lat) * Mathf::Sin(lon), Mathf::Sin(lat),
                            Mathf::Cos(lat) * Mathf::Cos(lon)};
            const Vector3 p = n * radius + Vector3{0, cy, 0};
            // v follows the real height, not the row number, so the texture keeps its scale along
            // the wall. With radius 0.5 and height 2, the equator rows get v = 0.25 and 0.75.
            g.AddVertex(
                p, n, {static_cast<float>(s) / static_cast<float>(segments), (p.y + height * 0.5f) / height});
        }
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint32_t>(r * cols + s);
            const auto b = static_cast<uint32_t>((r + 1) * cols + s);
            const uint32_t c = b + 1, d = a + 1;
            const Vector3 centroid = Centroid(g, a, b, c);
            // Nearest point on the axis between the hemisphere centres. With half = 0.5, a
            // centroid at y = 0.8 leaves 0.3 of upward direction, while one at y = 0.2 leaves a
            // purely horizontal one.
            const float axisY = std::clamp(centroid.y, -half, half);
            g.AddQuad(a, b, c, d, centroid - Vector3{0, axisY, 0});
        }
    }
    return g.Build("Capsule");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    Geometry g;
    const float h = height * 0.5f;
    const float slant = Mathf::Sqrt(radius * radius + height * height);
    for (int s = 0; s < segments; ++s) {
        const float a0 = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = Mathf::PI * 2.0f * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float am = (a0 + a1) * 0.5f;
        auto normalAt = [&](float a) {
            // Perpendicular to the slope and of unit length. Radius 3 and height 4 give slant 5
            // and, at angle 0, the normal (0, 0.6, 0.8), at right angles to the slope (0, 4, -3).
            return Vector3{Mathf::Sin(a) * height / slant, radius / slant, Mathf::Cos(a) * height / slant};
        };
        const float u0 = static_cast<float>(s) / static_cast<float>(segments);
        const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        const uint32_t b0 =
            g.AddVertex({Mathf::Sin(a0) * radius, -h, Mathf::Cos(a0) * radius}, normalAt(a0), {u0, 0});
        const uint32_t b1 =
            g.AddVertex({Mathf::Sin(a1) * radius, -h, Mathf::Cos(a1) * radius}, normalAt(a1), {u1, 0});
        // Every segment has its own apex vertex, since one position needs a different normal per
        // side; the half-way angle gives that side's middle direction.
        const uint32_t apex = g.AddVertex({0, h, 0}, normalAt(am), {(u0 + u1) * 0.5f, 1});
        g.AddTriangle(b0, b1, apex, normalAt(am));
    }
    AddCap(g, radius, -h, segments, -1.0f);
    return g.Build("Cone");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int subdivisions) {
    subdivisions = AtLeast(subdivisions, 1);
    Geometry g;
    // Vertices per row, and so the step from one z row to the next in the indices below.
    // Neighbouring quads share vertices, as the normal is the same everywhere.
    const int cols = subdivisions + 1;
    for (int z = 0; z <= subdivisions; ++z) {
        for (int x = 0; x <= subdivisions; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(z) / static_cast<float>(subdivisions);
            g.AddVertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::Up(), {u, v});
        }
    }
    for (int z = 0; z < subdivisions; ++z) {
        for (int x = 0; x < subdivisions; ++x) {
            const auto a = static_cast<uint32_t>(z * cols + x);
            const auto b = static_cast<uint32_t>((z + 1) * cols + x);
            g.AddQuad(a, b, b + 1, a + 1, Vector3::Up());
        }
    }
    return g.Build("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
    Geometry g;
    const float w = width * 0.5f, h = height * 0.5f;
    // Going a, b, c, the cross product already points to -z, so AddTriangle keeps this order.
    const uint32_t a = g.AddVertex({-w, -h, 0}, Vector3::Back(), {0, 0});
    const uint32_t b = g.AddVertex({-w, h, 0}, Vector3::Back(), {0, 1});
    const uint32_t c = g.AddVertex({w, h, 0}, Vector3::Back(), {1, 1});
    const uint32_t d = g.AddVertex({w, -h, 0}, Vector3::Back(), {1, 0});
    g.AddQuad(a, b, c, d, Vector3::Back());
    return g.Build("Quad");
}

// ---- MeshBuilder -----------------------------------------------------------------------------

MeshBuilder& MeshBuilder::Add(const Mesh& part, const Matrix4x4& transform, Color color) {
    // Taken before any vertex is appended. If 24 vertices are already stored, the part's index 0
    // becomes 24.
    const auto base = static_cast<uint32_t>(_vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2, a
    // normal's x is halved before normalizing. The transform must be invertible, so no axis may be
    // scaled to zero.
    const Matrix4x4 normalMatrix = transform.Inverse().Transpose();
    const Vector3 c0 = transform.GetColumn(0).ToVector3();
    const Vector3 c1 = transform.GetColumn(1).ToVector3();
    const Vector3 c2 = transform.GetColumn(2).ToVector3();
    // The sign of the determinant: scale (-1, 1, 1) gives -1. Mirroring reverses the winding, so
    // the last two indices of each triangle are exchanged below to undo it.
    const bool mirrored = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f;
    for (const Vertex& v : part.Vertices()) {
        Vertex out = v;
        out.position = transform.MultiplyPoint3x4(v.position);
        out.normal = normalMatrix.MultiplyVector(v.normal).Normalized();
        const Color tinted = Color::FromRGBA8(v.color) * color;
        out.color = tinted.ToRGBA8();
        _vertices.push_back(out);
    }
    const auto& idx = part.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        _indices.push_back(base + idx[t]);
        _indices.push_back(base + (mirrored ? idx[t + 2] : idx[t + 1]));
        _indices.push_back(base + (mirrored ? idx[t + 1] : idx[t + 2]));
    }
    return *this;
}

// Leaves the builder's arrays in place, so more parts can be added and built again afterwards.
std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetGeometry(_vertices, _indices);
    return mesh;
}

}  // namespace engine
