/*
 * Turns a polyline into a strip of quads that faces the camera, and computes a box around such a
 * strip. WriteRibbon asks the collector for room, puts two vertices at each point, half a width to
 * either side and perpendicular to both the line and the view direction, then joins neighbouring
 * pairs with triangles. The points are already in world space, hence the identity matrix.
 */
#include "engine/render/Ribbon.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderCollector.h"

namespace engine {

void WriteRibbon(RenderCollector& out, const RibbonPoint* points, int count, const Material& material,
                 const MaterialPropertyBlock* block) {
    // Indices are 16-bit: 32767 points make 65534 vertices, so the highest index is 65533. A
    // longer line is dropped whole, not cut short.
    if (count < 2 || count > 32767) {
        return;
    }
    const CameraView& view = out.View();
    RenderCollector::Geometry g =
        out.AddDynamic(count * 2, (count - 1) * 6, material, block, Matrix4x4::Identity());
    if (g.vertices == nullptr) {
        return;
    }
    // Serves a first point with no usable side of its own, such as one that coincides with the
    // second.
    Vector3 lastSide = view.up;
    for (int i = 0; i < count; ++i) {
        const RibbonPoint& p = points[i];
        // An inner point takes its direction from both neighbours, so the strip bends evenly at a
        // corner. At an end the point itself replaces the missing neighbour: of three points, i =
        // 0 uses 0 and 1, i = 2 uses 1 and 2.
        const Vector3 prev = points[i > 0 ? i - 1 : i].position;
        const Vector3 next = points[i + 1 < count ? i + 1 : i].position;
        const Vector3 tangent = (next - prev).Normalized();
        const Vector3 toCamera = view.position - p.position;
        Vector3 side = Vector3::Cross(tangent, toCamera).Normalized();
        if (side.SqrMagnitude() < 0.5f) {
            side = lastSide;  // seen end-on or a repeated point: keep the last good side
        }
        lastSide = side;
        const Vector3 offset = side * (p.width * 0.5f);
        const Vector3 normal = toCamera.Normalized();
        const Color32 c = p.color.ToRGBA8();
        g.vertices[i * 2] = {p.position - offset, normal, {p.u, 0}, c};
        g.vertices[i * 2 + 1] = {p.position + offset, normal, {p.u, 1}, c};
    }
    // Segment 1 has a = 2 and gives the triangles 2, 3, 5 and 2, 5, 4, which wind the same way and
    // share the diagonal from 2 to 5.
    for (int s = 0; s + 1 < count; ++s) {
        const auto a = static_cast<uint16_t>(s * 2);
        uint16_t* idx = g.indices + s * 6;
        idx[0] = a;
        idx[1] = static_cast<uint16_t>(a + 1);
        idx[2] = static_cast<uint16_t>(a + 3);
        idx[3] = a;
        idx[4] = static_cast<uint16_t>(a + 3);
        idx[5] = static_cast<uint16_t>(a + 2);
    }
}

bool RibbonBounds(const RibbonPoint* points, int count, BoundingBox& out) {
    if (count < 2) {
        return false;
    }
    Vector3 min = points[0].position, max = min;
    float width = 0;
    for (int i = 0; i < count; ++i) {
        min = Vector3::Min(min, points[i].position);
        max = Vector3::Max(max, points[i].position);
        width = Mathf::Max(width, points[i].width);
    }
    // The strip turns with the camera, so its width may extend along any axis. Half the widest
    // width is added on all sides: a widest point of 2 pads the box by 1.
    const Vector3 pad = Vector3::One() * (width * 0.5f);
    out.SetMinMax(min - pad, max + pad);
    return true;
}

}  // namespace engine
