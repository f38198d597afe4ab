// Primitive meshes face outward (clockwise seen from outside), have the sizes they promise, and
// compose into one mesh with a colour per part.
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

// Checks generated meshes by geometry instead of by stored vertices. Each row of the table makes a
// primitive and gives its size and a function for the outward direction at a surface point, and
// the shape tests compare faces and normals with that. The remaining tests cover MeshBuilder,
// which joins transformed parts into one mesh, and how Mesh handles bad indices and content
// changes.
struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vector3 size;                             // of the bounds
    std::function<Vector3(Vector3)> outward;  // outward direction at a point of the surface
};

// For a convex shape around the origin the point itself leans outward. That is enough for a sign
// test; it need not be the exact normal.
Vector3 FromCentre(Vector3 p) {
    return p;
}

class PrimitiveShape : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShape, TrianglesWindClockwiseSeenFromOutside) {
    const auto mesh = GetParam().make();
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    ASSERT_GT(idx.size(), 0u);
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        // With a, b, c clockwise as seen from outside, this cross product points outward in the
        // engine's left-handed axes; swapping two corners flips its sign.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        const Vector3 out = GetParam().outward((a + b + c) / 3.0f);
        ASSERT_GT(Vector3::Dot(face, out), 0.0f) << GetParam().name << " triangle " << t / 3;
        // Vertex normals lean the same way as their faces.
        for (size_t k = 0; k < 3; ++k) {
            // The small negative limit lets a normal at right angles to its face pass despite
            // rounding.
            ASSERT_GT(Vector3::Dot(v[idx[t + k]].normal, face), -1e-6f)
                << GetParam().name << " triangle " << t / 3;
        }
    }
}

TEST_P(PrimitiveShape, BoundsHaveTheGivenSize) {
    const BoundingBox b = GetParam().make()->GetBounds();
    EXPECT_NEAR(b.Size().x, GetParam().size.x, 1e-4f);
    EXPECT_NEAR(b.Size().y, GetParam().size.y, 1e-4f);
    EXPECT_NEAR(b.Size().z, GetParam().size.z, 1e-4f);
    EXPECT_NEAR(b.center.y, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveShape,
    ::testing::Values(
        PrimitiveCase{"box",
                      [] {
                          return Primitives::Box({2, 3, 4});
                      },
                      {2, 3, 4},
                      FromCentre},
        PrimitiveCase{"sphere", [] { return Primitives::Sphere(0.5f, 12, 8); }, {1, 1, 1}, FromCentre},
        PrimitiveCase{"hexagonal cylinder",
                      [] { return Primitives::Cylinder(4.0f, 1.0f, 6); },
                      {8 * 0.8660254f, 1, 8},
                      [](Vector3 p) {
                          // The caps lie at y = 0.5 and -0.5, so the height of a centroid tells
                          // cap from side. In the size above, a hexagon of radius 4 is 8 across
                          // its corners but 8 * cos(30°), about 6.93, across its flats.
                          return Mathf::Abs(p.y) > 0.499f ? Vector3{0, p.y, 0} : Vector3{p.x, 0, p.z};
                      }},
        PrimitiveCase{"capsule",
                      [] { return Primitives::Capsule(0.5f, 3.0f, 12, 4); },
                      {1, 3, 1},
                      [](Vector3 p) {
                          // Height 3 and radius 0.5 make a rod from y = -1 to 1 swollen by 0.5.
                          // Subtracting the rod's nearest point gives the outward direction: y =
                          // 1.2 leaves 0.2.
                          return p - Vector3{0, Mathf::Clamp(p.y, -1.0f, 1.0f), 0};
                      }},
        PrimitiveCase{"cone",
                      [] { return Primitives::Cone(0.5f, 2.0f, 16); },
                      {1, 2, 1},
                      [](Vector3 p) {
                          // The base is at y = -1. On the side, 0.25 is radius over height, 0.5 /
                          // 2, the upward lean of the slope.
                          return p.y < -0.999f ? Vector3::Down() : Vector3{p.x, 0.25f, p.z};
                      }},
        PrimitiveCase{"plane",
                      [] { return Primitives::Plane(10, 4, 3); },
                      {10, 0, 4},
                      [](Vector3) { return Vector3::Up(); }},
        PrimitiveCase{"quad",
                      [] { return Primitives::Quad(2, 1); },
                      {2, 1, 0},
                      [](Vector3) { return Vector3::Back(); }}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) {
        std::string n = info.param.name;
        for (char& c : n) {
            // GoogleTest names may not contain spaces.
            c = c == ' ' ? '_' : c;
        }
        return n;
    });

TEST(MeshBuilder, KeepsAColourPerPartInOneMesh) {
    auto box = Primitives::Box();
    MeshBuilder b;
    b.Add(*box, {-1, 0, 0}, Quaternion::Identity(), Vector3::One(), Color::Red());
    b.Add(*box, {1, 0, 0}, Quaternion::Identity(), {1, 2, 1}, Color::Blue());
    auto mesh = b.Build("Two boxes");
    ASSERT_EQ(mesh->Vertices().size(), box->Vertices().size() * 2);
    EXPECT_EQ(mesh->TriangleCount(), box->TriangleCount() * 2);
    EXPECT_EQ(mesh->Vertices().front().color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(mesh->Vertices().back().color, (Color32{0, 0, 255, 255}));
    // Unit boxes at x = -1 and 1 reach from -1.5 to 1.5; the second, doubled in y, reaches from -1
    // to 1.
    EXPECT_NEAR(mesh->GetBounds().Size().x, 3.0f, 1e-5f);
    EXPECT_NEAR(mesh->GetBounds().Size().y, 2.0f, 1e-5f);
}

TEST(MeshBuilder, MirroredPartsStillFaceOutward) {
    // A scale of -1 on one axis reverses the winding, so the builder has to turn the triangles
    // back or the faces would point inward.
    auto mesh = MeshBuilder().Add(*Primitives::Box(), Matrix4x4::Scale({-1, 1, 1})).Build("Mirrored");
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f);
        EXPECT_GT(Vector3::Dot(v[idx[t]].normal, (a + b + c) / 3.0f), 0.0f);
    }
}

TEST(MeshGeometry, DropsTrianglesThatNameMissingVertices) {
    LogCapture log;
    Mesh mesh("Broken");
    std::vector<Vertex> v(3);
    v[1].position = {1, 0, 0};
    v[2].position = {0, 1, 0};
    // 0, 1, 2 is kept; 0, 1, 7 names a vertex past the three given; the trailing 2, 1 is not a
    // whole triangle. Both bad groups are logged and the good triangle survives.
    mesh.SetGeometry(v, {0, 1, 2, 0, 1, 7, 2, 1});
    EXPECT_EQ(mesh.Indices(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "whole number of triangles"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "beyond the 3 given"));
}

TEST(MeshGeometry, ChangingItMovesTheContentVersion) {
    auto mesh = Primitives::Box();
    const uint32_t before = mesh->ContentVersion();
    mesh->SetColor(Color::Green());
    EXPECT_NE(mesh->ContentVersion(), before);
    EXPECT_EQ(mesh->Vertices()[5].color, (Color32{0, 255, 0, 255}));
}

}  // namespace
