// Camera projections: world to screen and back, viewport points, rays, field of view, pixel
// rects and the main camera.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Checks camera projections in two ways. The Projection fixture poses a camera from a table on a
// 1080 by 1920 screen and maps a world point to the screen and back, so no expected pixel is
// written down. CameraBasics keeps one camera in its default pose on an 800 by 400 screen, where
// the expected pixels can be worked out by hand. Both own an Engine, which has to be built before
// the objects that use it.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// One row of the pose table. Angles are in degrees, viewport is a fraction of the screen, and
// world must lie in front of the camera for the round trip to hold.
struct PoseCase {
    Vector3 position;
    Vector3 euler;
    float fov;
    Rect viewport;
    Vector3 world;
};

class Projection : public ::testing::TestWithParam<PoseCase> {
protected:
    // The engine member is built before this body runs, so Engine::Current() already finds it.
    Projection() {
        Engine::Current().Service<RenderSystem>().SetScreenSize(1080, 1920);
        GameObject& go = GameObject::Create("Camera");
        go.GetTransform().SetPosition(GetParam().position);
        go.GetTransform().SetEulerAngles(GetParam().euler);
        cam = &go.AddComponent<Camera>();
        cam->SetFieldOfView(GetParam().fov);
        cam->SetViewportRect(GetParam().viewport);
    }
    Engine engine;
    Camera* cam = nullptr;
};

TEST_P(Projection, WorldToScreenToWorldRoundTrips) {
    const Vector3 screen = cam->WorldToScreenPoint(GetParam().world);
    ExpectNear(cam->ScreenToWorldPoint(screen), GetParam().world, 2e-3f);
    const Vector3 viewport = cam->WorldToViewportPoint(GetParam().world);
    ExpectNear(cam->ViewportToWorldPoint(viewport), GetParam().world, 2e-3f);
    // Viewport points are the screen point in 0..1 of the camera's rect.
    const Rect r = cam->PixelRect();
    EXPECT_NEAR(viewport.x, (screen.x - r.x) / r.width, 1e-4f);
    EXPECT_NEAR(viewport.y, (screen.y - r.y) / r.height, 1e-4f);
    // z is the distance in front of the camera.
    EXPECT_NEAR(screen.z, Vector3::Dot(GetParam().world - GetParam().position, cam->GetTransform().Forward()),
                1e-3f);
}

TEST_P(Projection, ScreenRaysPassThroughTheirPoints) {
    const Vector3 screen = cam->WorldToScreenPoint(GetParam().world);
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    const Vector3 toPoint = (GetParam().world - ray.origin).Normalized();
    // A dot product of 0.99999 allows an angle of about a quarter of a degree.
    EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.99999f);
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->NearClipPlane(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Projection,
    ::testing::Values(PoseCase{{0, 0, 0}, {0, 0, 0}, 60, {0, 0, 1, 1}, {1, 2, 10}},
                      PoseCase{{0, 10, -25}, {20, 0, 0}, 60, {0, 0, 1, 1}, {-3, 0, 5}},
                      PoseCase{{5, 1, 3}, {10, 135, 5}, 20, {0, 0, 1, 1}, {20, 0, -15}},
                      PoseCase{{0, 0, 0}, {0, -90, 0}, 90, {0.25f, 0.5f, 0.5f, 0.5f}, {-8, 1, 2}},
                      PoseCase{{-1000, 0, 0}, {0, 0, 0}, 20, {0, 0, 1, 1}, {-1000, 1, 80}}));

class CameraBasics : public ::testing::Test {
protected:
    CameraBasics() {
        rs.SetScreenSize(800, 400);
        go.SetTag(Camera::kMainCameraTag);
    }
    Engine engine;
    RenderSystem& rs = engine.Service<RenderSystem>();
    GameObject& go = GameObject::Create("Camera");
    Camera& cam = go.AddComponent<Camera>();
};

TEST_F(CameraBasics, ScreenOriginIsBottomLeftAndForwardIsTheCentre) {
    ExpectNear(cam.WorldToScreenPoint({0, 0, 7}), {400, 200, 7}, 1e-3f);
    const Vector3 upRight = cam.WorldToScreenPoint({1, 1, 7});
    EXPECT_GT(upRight.x, 400);
    EXPECT_GT(upRight.y, 200);
    ExpectNear(cam.WorldToViewportPoint({0, 0, 3}), {0.5f, 0.5f, 3}, 1e-5f);
    const Ray centre = cam.ScreenPointToRay({400, 200});
    ExpectNear(centre.direction, Vector3::Forward(), 1e-5f);
}

TEST_F(CameraBasics, FieldOfViewIsVerticalAndChangesTheProjection) {
    // At distance d a point tan(fov / 2) * d above the axis sits on the top edge.
    cam.SetFieldOfView(60);
    // About 5.77, the top edge at distance 10. With aspect 2 the right edge is twice as far out,
    // about 11.55.
    const float edge = Mathf::Tan(30 * Mathf::Deg2Rad) * 10;
    EXPECT_NEAR(cam.WorldToScreenPoint({0, edge, 10}).y, 400, 1e-2f);
    EXPECT_NEAR(cam.WorldToScreenPoint({edge * 2, 0, 10}).x, 800, 1e-2f);  // aspect 2
    cam.SetFieldOfView(30);
    // At 30 degrees the half height at distance 10 shrinks to about 2.68, so the same point lands
    // near y = 631, above the 400 pixel screen.
    EXPECT_GT(cam.WorldToScreenPoint({0, edge, 10}).y, 400);
    EXPECT_NE(cam.ProjectionMatrix(), Matrix4x4::Perspective(60, 2, 0.3f, 1000));
    // Too large an angle is clamped; at 180 degrees tan(fov / 2) has no finite value.
    cam.SetFieldOfView(500);
    EXPECT_EQ(cam.FieldOfView(), 179.0f);
}

TEST_F(CameraBasics, TargetTextureSetsThePixelSize) {
    cam.SetTargetTexture(std::make_shared<RenderTexture>(540, 1200));
    EXPECT_EQ(cam.PixelRect(), Rect(0, 0, 540, 1200));
    EXPECT_FLOAT_EQ(cam.Aspect(), 0.45f);
    cam.SetViewportRect(Rect(0.5f, 0, 0.5f, 0.5f));
    // The rect scales with the texture, not the screen: 0.5 * 540 = 270 and 0.5 * 1200 = 600.
    EXPECT_EQ(cam.PixelRect(), Rect(270, 0, 270, 600));
}

TEST_F(CameraBasics, ProjectionWorksWhileDisabled) {
    cam.SetEnabled(false);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {400, 200, 5}, 1e-3f);
}

TEST_F(CameraBasics, MainIsTheTaggedEnabledCamera) {
    GameObject& other = GameObject::Create("Start camera");
    Camera& start = other.AddComponent<Camera>();
    start.SetDepth(-1);
    EXPECT_EQ(Camera::Main(), &cam);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &start);  // no tagged camera enabled: the first by depth
    start.SetEnabled(false);
    // With no enabled camera left Main() is null, so callers have to check.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
