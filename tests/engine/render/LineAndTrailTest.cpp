// Line and trail renderers: their points, their ageing and what they hand the renderer.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Drives line and trail renderers frame by frame and checks their points, bounds and draw
// statistics. The fixture places a camera at z = -20 looking along +z at the strips near the
// origin, and Frame() advances the engine by 0.1 s unless told otherwise. Line points are set by
// hand, while trail points come from the object's position at a frame, so a test moves the object
// first and then calls Frame().
class Strips : public ::testing::Test {
protected:
    Strips() {
        GameObject& go = GameObject::Create("Camera");
        go.GetTransform().SetPosition({0, 0, -20});
        go.AddComponent<Camera>();
    }
    void Frame(float dt = 0.1f) { engine.Frame(dt); }
    Engine engine;
};

TEST_F(Strips, LineDrawsOneStripThroughItsPoints) {
    GameObject& go = GameObject::Create("Laser");
    LineRenderer& line = go.AddComponent<LineRenderer>();
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
    line.SetPositions(points, 3);
    line.SetWidth(0.2f, 0.2f);
    Frame();
    const RenderStats& s = engine.Service<RenderSystem>().Stats();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.triangles, 4);  // two quads
    BoundingBox b;
    ASSERT_TRUE(line.GetWorldBounds(b));
    // Bounds grow by half the width, 0.1, on each side: 0 - 0.1 in x and 1 + 0.1 in y.
    EXPECT_NEAR(b.Min().x, -0.1f, 1e-5f);
    EXPECT_NEAR(b.Max().y, 1.1f, 1e-5f);
}

TEST_F(Strips, LinePointsCanBeLocal) {
    GameObject& go = GameObject::Create("Line");
    go.GetTransform().SetPosition({5, 0, 0});
    LineRenderer& line = go.AddComponent<LineRenderer>();
    // The count makes room first. Point 0 is left at the origin, so the local centre is y = (0 +
    // 2) / 2 = 1.
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 2, 0});
    line.SetUseWorldSpace(false);
    BoundingBox b;
    ASSERT_TRUE(line.GetWorldBounds(b));
    EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 1.0f, 1e-5f);
}

TEST_F(Strips, LineNamesAPositionOutsideItsPoints) {
    LogCapture log;
    LineRenderer& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "position 2 is outside 0..1"));
    BoundingBox b;
    line.SetPositionCount(1);
    // One point makes no segment, so there are no bounds.
    EXPECT_FALSE(line.GetWorldBounds(b));
}

TEST_F(Strips, TrailAddsPointsAsTheObjectMovesAndAgesThemAway) {
    GameObject& go = GameObject::Create("Bullet");
    TrailRenderer& trail = go.AddComponent<TrailRenderer>();
    // 0.35 lies between whole 0.1 s steps, so rounding in the summed time cannot change which
    // frame drops a point.
    trail.SetTime(0.35f);
    trail.SetMinVertexDistance(0.5f);
    for (int i = 0; i < 3; ++i) {
        go.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    EXPECT_EQ(trail.PositionCount(), 3);
    go.GetTransform().SetPosition({2.2f, 0, 0});  // under the minimum distance
    Frame();
    EXPECT_EQ(trail.PositionCount(), 3);
    EXPECT_EQ(trail.GetPosition(0), Vector3(0, 0, 0));
    Frame();  // the first point is now 0.4 s old
    EXPECT_EQ(trail.PositionCount(), 2);
    EXPECT_EQ(trail.GetPosition(0), Vector3(1, 0, 0));
}

TEST_F(Strips, TrailClearsAndStopsEmitting) {
    GameObject& go = GameObject::Create("Bullet");
    TrailRenderer& trail = go.AddComponent<TrailRenderer>();
    trail.SetMinVertexDistance(0.1f);
    for (int i = 0; i < 4; ++i) {
        go.GetTransform().SetPosition({0, static_cast<float>(i), 0});
        Frame();
    }
    EXPECT_EQ(engine.Service<RenderSystem>().Stats().drawCalls, 1);
    trail.Clear();
    // Both calls come before the move: a trail still emitting would add a point at y = 10 in the
    // next frame.
    trail.SetEmitting(false);
    go.GetTransform().SetPosition({0, 10, 0});
    Frame();
    EXPECT_EQ(trail.PositionCount(), 0);
    EXPECT_EQ(engine.Service<RenderSystem>().Stats().drawCalls, 0);
}

TEST_F(Strips, TrailTimeIsGameTime) {
    GameObject& go = GameObject::Create("Bullet");
    TrailRenderer& trail = go.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    Frame();
    go.GetTransform().SetPosition({1, 0, 0});
    Frame();
    Time::SetTimeScale(0);
    // This is 2 s of frames, well past the 0.5 s life, but at time scale 0 the points do not age.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(trail.PositionCount(), 2);
    Time::SetTimeScale(1);
    // 0.6 s of game time is enough for both old points to expire.
    for (int i = 0; i < 6; ++i) {
        Frame();
    }
    EXPECT_EQ(trail.PositionCount(), 1);  // the point at the object is re-added as it stays
}

}  // namespace
