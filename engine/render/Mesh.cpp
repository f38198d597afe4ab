/*
 * Holds a triangle mesh's geometry and keeps it well formed. SetGeometry drops triangles that name
 * missing vertices, so the other methods can follow the stored indices without checking them.
 * Changes to vertices or indices end in MarkModified, and the bounds are recomputed only when the
 * geometry is replaced.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

Mesh::Mesh(std::string name) : GpuResource(GpuResourceKind::Mesh), _name(std::move(name)) {}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '{}': {} indices is not a whole number of triangles; the last {} dropped", _name,
                   indices.size(), indices.size() % 3);
        // With 8 indices the remainder is 2 and 6 are kept; the loop below reads in threes and
        // relies on this.
        indices.resize(indices.size() - indices.size() % 3);
    }
    const size_t count = _vertices.size();
    // Write position, never ahead of t, so kept triangles close up in place and in order: if the
    // second of three is bad, the third moves to slot 3.
    size_t w = 0;
    size_t dropped = 0;
    for (size_t t = 0; t < indices.size(); t += 3) {
        if (indices[t] >= count || indices[t + 1] >= count || indices[t + 2] >= count) {
            ++dropped;
            continue;
        }
        indices[w++] = indices[t];
        indices[w++] = indices[t + 1];
        indices[w++] = indices[t + 2];
    }
    if (dropped > 0) {
        Log::Error("Mesh '{}': {} triangles name vertices beyond the {} given; dropped", _name, dropped,
                   count);
    }
    indices.resize(w);
    _indices = std::move(indices);
    RecalculateBounds();
    MarkModified();
}

void Mesh::SetColor(Color color) {
    const Color32 c = color.ToRGBA8();
    for (Vertex& v : _vertices) {
        v.color = c;
    }
    MarkModified();
}

void Mesh::RecalculateNormals() {
    for (Vertex& v : _vertices) {
        v.normal = Vector3::Zero();
    }
    for (size_t t = 0; t + 2 < _indices.size(); t += 3) {
        Vertex& a = _vertices[_indices[t]];
        Vertex& b = _vertices[_indices[t + 1]];
        Vertex& c = _vertices[_indices[t + 2]];
        // Area-weighted: the cross product's length is twice the triangle's area.
        const Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : _vertices) {
        v.normal = v.normal.Normalized();
    }
    MarkModified();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = BoundingBox();
        return;
    }
    // Starting from a vertex and not from the origin keeps the box tight around a mesh that lies
    // away from it.
    Vector3 min = _vertices[0].position;
    Vector3 max = min;
    for (const Vertex& v : _vertices) {
        min = Vector3::Min(min, v.position);
        max = Vector3::Max(max, v.position);
    }
    _bounds.SetMinMax(min, max);
}

}  // namespace engine
