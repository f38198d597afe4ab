/*
 * Breaks rays, boxes, circles and spheres into segments that all end in DrawLine, which passes
 * them to one drawer shared by the whole program.
 */
#include "game/Scripts/Utilities/DebugDrawUtilities.h"

#include "engine/math/Mathf.h"

#include <utility>

namespace fendrel {

using engine::Mathf;
using engine::Vector3;

namespace {

// Returns a reference to the single slot, so SetLineDrawer replaces it in place; an empty function
// uninstalls the drawer.
DebugDrawUtilities::LineDrawer& Drawer() {
    static DebugDrawUtilities::LineDrawer drawer;
    return drawer;
}

}  // namespace

void DebugDrawUtilities::SetLineDrawer(LineDrawer drawer) {
    Drawer() = std::move(drawer);
}

bool DebugDrawUtilities::HasLineDrawer() {
    return static_cast<bool>(Drawer());
}

void DebugDrawUtilities::DrawLine(Vector3 start, Vector3 end, engine::Color color, float duration) {
    // Calling an empty std::function throws, so the slot is tested first.
    if (Drawer()) {
        Drawer()(start, end, color, duration);
    }
}

void DebugDrawUtilities::DrawRay(Vector3 origin, Vector3 direction, engine::Color color, float duration) {
    DrawLine(origin, origin + direction, color, duration);
}

void DebugDrawUtilities::DrawBox(Vector3 center, Vector3 size, engine::Color color, float duration) {
    const Vector3 h = size * 0.5f;
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the positive side on x, y and z: corner 5 (binary
        // 101) is +x, -y, +z.
        c[i] = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    }
    // Corners differing in exactly one axis bit share an edge.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Starting only from the corner whose bit is clear draws each edge once, 12 lines
            // instead of 24.
            if ((i & bit) == 0) {
                DrawLine(c[i], c[i | bit], color, duration);
            }
        }
    }
}

void DebugDrawUtilities::DrawCircle(Vector3 position, Vector3 normal, float radius, engine::Color color,
                                    int segments, float duration) {
    if (segments <= 0) {
        return;  // no segments, no circle (and no division by zero)
    }
    normal = normal.Magnitude() > 1e-5f ? Vector3::Normalize(normal) : Vector3::Zero();
    Vector3 tangent = Vector3::Cross(normal, Vector3::Up());
    // For a unit normal this squared length is the squared sine of its angle to up. Below 0.01,
    // within about 6 degrees of the vertical, the cross product is too short to give a reliable
    // direction, so forward is used.
    if (tangent.SqrMagnitude() < 0.01f) {
        tangent = Vector3::Cross(normal, Vector3::Forward());
    }
    tangent = Vector3::Normalize(tangent);
    const Vector3 bitangent = Vector3::Cross(tangent, normal);
    const float step = 360.0f / static_cast<float>(segments);
    auto point = [&](int i) {
        const float a = static_cast<float>(i) * step * Mathf::Deg2Rad;
        return position + radius * (tangent * Mathf::Cos(a) + bitangent * Mathf::Sin(a));
    };
    Vector3 previous = point(0);
    // The end is inclusive: the last point lies at 360 degrees and closes the circle. With 20
    // segments each step is 18 degrees.
    for (int i = 1; i <= segments; ++i) {
        const Vector3 next = point(i);
        DrawLine(previous, next, color, duration);
        previous = next;
    }
}

void DebugDrawUtilities::DrawWireSphere(Vector3 position, float radius, engine::Color color, int segments,
                                        float duration) {
    DrawCircle(position, Vector3::Up(), radius, color, segments, duration);
    DrawCircle(position, Vector3::Right(), radius, color, segments, duration);
    DrawCircle(position, Vector3::Forward(), radius, color, segments, duration);
}

}  // namespace fendrel
