/*
 * Checks 4x4 transforms through what they do to points and vectors rather than through raw
 * elements: composition order, inversion, column access and the two projections. Expected values
 * use the column-vector convention, with the translation in the last column and the right-hand
 * factor applied first. Both projections map view depth along +z to the range -1 to 1. Comparisons
 * allow a small tolerance wherever trigonometry or division is involved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathPrint.h"

namespace engine {
namespace {

using mathtest::Vec3Near;

// Compares element by element, so a failure names the flat index and prints the whole matrix.
void ExpectNearIdentity(const Matrix4x4& m) {
    const Matrix4x4 id = Matrix4x4::Identity();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(m.m[i], id.m[i], 1e-5f) << "element " << i << "\n" << m.ToString();
    }
}

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    const Vector3 pos{1, 2, 3};
    const Quaternion rot = Quaternion::Euler(0, 90, 0);
    const Vector3 scale{2, 3, 4};
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    const Vector3 p{1, 1, 1};
    // (1,1,1) scaled is (2,3,4); yaw 90 takes it to (4,3,-2); then + (1,2,3).
    EXPECT_THAT(m.MultiplyPoint(p), Vec3Near(Vector3(5, 5, 1), 1e-5f));
    EXPECT_THAT(m.MultiplyPoint3x4(p), Vec3Near(Vector3(5, 5, 1), 1e-5f));
    EXPECT_THAT(m.MultiplyPoint(p), Vec3Near(pos + rot * Vector3::Scale(scale, p), 1e-5f));
    // Directions skip the translation, so the result is the scaled and rotated (4,3,-2) without
    // the added position.
    EXPECT_THAT(m.MultiplyVector(p), Vec3Near(Vector3(4, 3, -2), 1e-5f));
    EXPECT_EQ(m.GetPosition(), pos);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
}

TEST(Matrix4x4, ProductComposesRightToLeft) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(0, 0, 5));
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // The rotation acts first: forward turns to (1,0,0), then moves by 5 along z.
    EXPECT_THAT((t * r).MultiplyPoint(Vector3::Forward()), Vec3Near(Vector3(1, 0, 5), 1e-5f));
    // Here the move comes first, giving (0,0,6), and the yaw then swings it onto x.
    EXPECT_THAT((r * t).MultiplyPoint(Vector3::Forward()), Vec3Near(Vector3(6, 0, 0), 1e-5f));
}

TEST(Matrix4x4, InverseRoundTrips) {
    const Matrix4x4 m = Matrix4x4::TRS(Vector3(4, -2, 7), Quaternion::Euler(30, 60, 10), Vector3(2, 0.5f, 3));
    // Multiplying from both sides catches an inverse that only works as a left or a right factor.
    ExpectNearIdentity(m * m.Inverse());
    ExpectNearIdentity(m.Inverse() * m);
    const Vector3 p{0.3f, 9, -4};
    EXPECT_THAT(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), Vec3Near(p, 1e-4f));
    // A zero scale on y makes the matrix singular. The result is the zero matrix, so callers can
    // detect it instead of getting infinities.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, TransposeAndColumns) {
    Matrix4x4 m = Matrix4x4::Identity();
    m.SetColumn(1, Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.GetColumn(1), Vector4(5, 6, 7, 8));
    EXPECT_EQ(m.Transpose().GetRow(1), Vector4(5, 6, 7, 8));
    // Indexing is row first, then column: row 2 of column 1 holds the third component, 7.
    EXPECT_EQ(m(2, 1), 7.0f);
    EXPECT_EQ(m.Transpose().Transpose(), m);
}

TEST(Matrix4x4, PerspectiveMapsNearToMinusOneAndFarToOne) {
    const float n = 0.5f;
    const float f = 100.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, n, f);
    // The camera looks down +z: a point ahead on the near plane lands at depth -1.
    EXPECT_THAT(p.MultiplyPoint(Vector3(0, 0, n)), Vec3Near(Vector3(0, 0, -1), 1e-5f));
    // The tolerance is looser than at the near plane, as the divide by a depth of 100 follows
    // larger intermediate values.
    EXPECT_THAT(p.MultiplyPoint(Vector3(0, 0, f)), Vec3Near(Vector3(0, 0, 1), 1e-4f));
    // With a 90 degree vertical field of view the top edge is at y == z; aspect 2 widens x.
    EXPECT_THAT(p.MultiplyPoint(Vector3(0, 10, 10)).ToVector2(), mathtest::Vec2Near(Vector2(0, 1), 1e-5f));
    EXPECT_THAT(p.MultiplyPoint(Vector3(20, 0, 10)).ToVector2(), mathtest::Vec2Near(Vector2(1, 0), 1e-5f));
    // Right stays right and w is the view depth.
    const Vector4 clip = p * Vector4(1, 0, 3, 1);
    EXPECT_GT(clip.x, 0.0f);
    EXPECT_FLOAT_EQ(clip.w, 3.0f);
}

TEST(Matrix4x4, OrthoUsesTheSameDepthRange) {
    // Arguments run left, right, bottom, top, near, far. The corner at x = 2, y = -1 and depth 1
    // therefore lands on (1,-1,-1).
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 1, 11);
    EXPECT_THAT(o.MultiplyPoint(Vector3(2, -1, 1)), Vec3Near(Vector3(1, -1, -1), 1e-6f));
    EXPECT_THAT(o.MultiplyPoint(Vector3(0, 0, 11)), Vec3Near(Vector3(0, 0, 1), 1e-6f));
}

}  // namespace
}  // namespace engine
