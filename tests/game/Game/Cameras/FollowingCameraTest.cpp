/*
 * Steps a camera rig through simulated frames and checks what it shows: the snap onto a new
 * target, the eased follow after it, the blend to a finish pose, shakes, and the intro swing of a
 * start camera into the main one. The fixture creates its objects inactive, wires the parts
 * together and only then activates them, so a test begins with a complete rig that has no target
 * yet. Tests act mostly through the facade and read the results from the transforms, the mover and
 * the shaker. Time advances by the step handed to each frame, which keeps the durations
 * repeatable.
 */
#include "game/Scripts/Game/Cameras/CameraMover.h"
#include "game/Scripts/Game/Cameras/CameraShaker.h"
#include "game/Scripts/Game/Cameras/CameraStart.h"
#include "game/Scripts/Game/Cameras/FollowingCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using fendrel::CameraMover;
using fendrel::CameraShakeType;
using fendrel::CameraStart;

// The finish pose lies higher, further back and steeper than the follow pose, so a height between
// 9 and 20 shows a blend that is still under way.
constexpr Vector3 kFollowOffset{0, 9, -22};
constexpr Vector3 kFollowAngles{18, 0, 0};
constexpr Vector3 kFinishOffset{0, 20, -40};
constexpr Vector3 kFinishAngles{30, 0, 0};

// Compares axis by axis, so a failure names the axis that is off. Euler angles passed through here
// are compared as plain numbers, without wrapping at 360.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The rig as the "Game" scene builds it: the facade on the target, the main camera with its mover
// and shaker, and the start camera.
class Rig : public ::testing::Test {
protected:
    // Declaration order matters: the engine comes first because the initializers below create
    // objects, and rig comes last because Build uses the members above it.
    engine::Engine engine;
    engine::GameObject& target = engine::GameObject::Create("Player", nullptr, false);
    engine::GameObject& mainObject = engine::GameObject::Create("Main Camera", nullptr, false);
    engine::Camera& mainCamera = mainObject.AddComponent<engine::Camera>();
    CameraMover& mover = mainObject.AddComponent<CameraMover>();
    fendrel::CameraShaker& shaker = mainObject.AddComponent<fendrel::CameraShaker>();
    engine::GameObject& startObject = engine::GameObject::Create("Start Camera", nullptr, false);
    engine::Camera& startCamera = startObject.AddComponent<engine::Camera>();
    CameraStart& start = startObject.AddComponent<CameraStart>();
    fendrel::FollowingCamera& rig = Build();

    fendrel::FollowingCamera& Build() {
        // The two fields of view differ so that the orbit test can see the start camera take over
        // the main camera's value.
        mainCamera.SetFieldOfView(58);
        startCamera.SetFieldOfView(40);
        mover.SetCamera(&mainCamera);
        mover.SetFollowPose(kFollowOffset, kFollowAngles);
        mover.SetFinishPose(kFinishOffset, kFinishAngles);
        shaker.SetCameraTransform(&mainObject.GetTransform());
        start.SetCamera(&startCamera);
        start.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
        auto& facade = target.AddComponent<fendrel::FollowingCamera>();
        facade.SetParts(&mainCamera, &mover, &start, &shaker);
        mainObject.SetActive(true);
        startObject.SetActive(true);
        target.SetActive(true);  // the rig is created now, with its parts known
        return facade;
    }
    // The small margin keeps rounding in the summed time from adding a frame: 0.3 seconds at 0.1
    // gives three frames, even if three steps add up to slightly less than 0.3.
    void Run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Frame(dt);
        }
    }
    Vector3 Camera() const { return mainObject.GetTransform().Position(); }
};

TEST_F(Rig, StartsOnTheStartCameraAndFollowsInWorldAxes) {
    EXPECT_FALSE(mainCamera.Enabled());
    EXPECT_TRUE(startCamera.Enabled());
    target.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // the target faces +x
    rig.SetTarget(&target.GetTransform());
    // The snap turns its offset with the target and holds the camera 25 behind it.
    const Quaternion r = Quaternion::LookRotation(Vector3(1, 0, 0));
    // Turned to face +x, the offset (0, 9, -22) becomes (-22, 9, 0), so the snapped camera stands
    // at (-47, 9, 0).
    ExpectNear(Camera(), Vector3(-25, 0, 0) + r * kFollowOffset);
    Run(2.0f);
    // After the snap the follow eases to the offset in world axes, not turned with the target.
    ExpectNear(Camera(), kFollowOffset, 0.01f);
    EXPECT_LT(Quaternion::Angle(mainObject.GetTransform().Rotation(), Quaternion::Euler(kFollowAngles)),
              0.01f);
}

TEST_F(Rig, TheSnapRunsOnRealTimeEvenWhenTimeStands) {
    // The scale is set through a static call and not on this fixture's engine, so the test puts it
    // back to 1 at its end.
    engine::Time::SetTimeScale(0);
    rig.SetTarget(&target.GetTransform());
    Run(0.3f, 0.1f);
    target.GetTransform().SetPosition(Vector3(0, 0, 10));
    Run(0.1f, 0.1f);
    // The z value is 10 - 25 - 22 = -37: the camera still tracked the target's move in the fourth
    // frame, at 0.4 seconds.
    ExpectNear(Camera(), Vector3(0, 0, 10 - 25) + kFollowOffset);  // still snapping
    Run(0.2f, 0.1f);                                               // half a second of real time has passed
    target.GetTransform().SetPosition(Vector3(0, 0, 50));
    Run(0.3f, 0.1f);
    ExpectNear(Camera(), Vector3(0, 0, 10 - 25) + kFollowOffset);  // no snap, no physics step
    engine::Time::SetTimeScale(1);
}

TEST_F(Rig, RemovingTheTargetEndsTheSnapAtItsNextFrame) {
    rig.SetTarget(&target.GetTransform());
    engine.Frame(0.02f);
    // Read before the target is removed, so that any later drift towards z = 30 would show as a
    // difference.
    const Vector3 held = Camera();
    rig.RemoveTarget();
    EXPECT_FALSE(mover.Enabled());
    target.GetTransform().SetPosition(Vector3(0, 0, 30));
    Run(1.0f);
    ExpectNear(Camera(), held);
}

TEST_F(Rig, TheFinishBlendRestartsFromWhereItIs) {
    rig.SetTarget(&target.GetTransform());
    rig.EnableFinishCamera(true);
    Run(0.5f);
    const Vector3 reached = mover.TargetOffset();
    EXPECT_GT(reached.y, kFollowOffset.y);
    EXPECT_LT(reached.y, kFinishOffset.y);
    rig.EnableFinishCamera(true);  // again: starts over from the values reached
    engine.Frame(0.02f);
    // One frame after the restart the height has grown by less than 0.1, so the blend did not jump
    // ahead to the finish pose.
    EXPECT_LT(mover.TargetOffset().y - reached.y, 0.1f);
    Run(1.1f);
    ExpectNear(mover.TargetOffset(), kFinishOffset);
    ExpectNear(mover.TargetRotation(), kFinishAngles);
}

TEST_F(Rig, SwitchingTheFinishOffMidBlendStopsTheBlend) {
    rig.SetTarget(&target.GetTransform());
    rig.EnableFinishCamera(true);
    Run(0.4f);
    rig.EnableFinishCamera(false);
    // No frame runs between the switch and this check, so the follow pose must be back at once.
    // The second after it shows that no leftover blend overwrites it.
    ExpectNear(mover.TargetOffset(), kFollowOffset);
    Run(1.0f);
    ExpectNear(mover.TargetOffset(), kFollowOffset);
    ExpectNear(mover.TargetRotation(), kFollowAngles);
}

TEST_F(Rig, OnAnInactiveRigTheFinishIsSetAtOnce) {
    // No frame is stepped in this test: with the main camera's object inactive, the finish pose
    // has to be written directly by the call.
    mainObject.SetActive(false);
    rig.EnableFinishCamera(true);
    ExpectNear(mover.TargetOffset(), kFinishOffset);
}

struct ShakeCase {
    CameraShakeType type;
    float duration, strength;
};
// Rig already derives from the test base, so only the parameter interface is added here; a second
// test base would make the class ambiguous.
class Shake : public Rig, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(Shake, ScalesDurationAndStrength) {
    // A target is needed first, because a shake without one is ignored.
    rig.SetTarget(&target.GetTransform());
    rig.Shake(GetParam().type);
    EXPECT_FLOAT_EQ(shaker.FinalDuration(), GetParam().duration);
    EXPECT_FLOAT_EQ(shaker.FinalStrength(), GetParam().strength);
    EXPECT_TRUE(shaker.ShakeTween().IsActive());
}

// Duration and strength scale by different factors: from Big to Huge the duration grows by 1.2 and
// the strength by 1.5.
INSTANTIATE_TEST_SUITE_P(Table, Shake,
                         ::testing::Values(ShakeCase{CameraShakeType::Small, 0.1f, 0.9375f},
                                           ShakeCase{CameraShakeType::Medium, 0.2f, 1.875f},
                                           ShakeCase{CameraShakeType::Big, 0.25f, 2.5f},
                                           ShakeCase{CameraShakeType::Huge, 0.3f, 3.75f}));

TEST_F(Rig, ASecondShakeCompletesTheFirstAndNoTargetMeansNoShake) {
    rig.Shake(CameraShakeType::Big);
    EXPECT_FALSE(shaker.ShakeTween().IsActive());  // the mover has no target yet
    rig.SetTarget(&target.GetTransform());
    rig.Shake(CameraShakeType::Big);
    // Copies the handle, since the shaker's own will stand for the second shake after the next
    // call.
    const engine::Tween first = shaker.ShakeTween();
    rig.Shake(CameraShakeType::Small);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(shaker.ShakeTween().IsActive());
}

// The intro: start camera 10 right of and 20 behind the target, main camera 25 behind it.
class Orbit : public Rig {
protected:
    void SetUp() override {
        rig.SetStartTarget(&target.GetTransform());
        startObject.GetTransform().SetPosition(Vector3(10, 0, -20));
        mainObject.GetTransform().SetPosition(Vector3(0, 0, -25));
    }
    // Horizontal distance from the origin, where the target stands; height is left out. The start
    // position (10, -20) gives the square root of 500, about 22.36.
    float Radius() const {
        const Vector3 p = startObject.GetTransform().Position();
        return std::sqrt(p.x * p.x + p.z * p.z);
    }
    // Degrees measured from +z towards +x, so the start position reads about 153.43 and the main
    // camera's place behind the target reads 180.
    float Heading() const {
        const Vector3 p = startObject.GetTransform().Position();
        return std::atan2(p.x, p.z) * engine::Mathf::Rad2Deg;
    }
};

TEST_F(Orbit, SwingsFromTheStartPoseIntoTheMainCamerasAndHandsOver) {
    rig.StartCamera();  // the first pass runs at once, with this frame's zero time
    EXPECT_NEAR(Radius(), 22.36068f, 1e-3f);
    EXPECT_NEAR(Heading(), std::atan2(10.0f, -20.0f) * engine::Mathf::Rad2Deg, 1e-3f);
    std::vector<float> radii;
    for (int i = 0; i < 4; ++i) {
        engine.Frame(0.25f);
        radii.push_back(Radius());
    }
    // A quarter of the way along the linear curve the radius has covered a quarter of the gap:
    // 22.36 + 0.25 * 2.64, about 23.02.
    EXPECT_NEAR(radii[0], 22.36068f + 0.25f * (25.0f - 22.36068f), 1e-3f);
    EXPECT_NEAR(radii[3], 25.0f, 1e-3f);
    // Straight behind the target the angle may come out as 180 or -180, depending on the sign of a
    // tiny x, hence the absolute value.
    EXPECT_NEAR(std::abs(Heading()), 180.0f, 1e-2f);
    EXPECT_FLOAT_EQ(startCamera.FieldOfView(), 58.0f);
    engine.Frame(0.02f);
    EXPECT_TRUE(mainCamera.Enabled());
    EXPECT_FALSE(startCamera.Enabled());
}

// From 30 to 10 the difference is -20, so the end becomes 370. From -170 to 170 it is 340, which
// wraps to -20 and gives 530. From 170 to -170 it wraps to +20, and the end stays as it is.
TEST(OrbitWrap, ANegativeWrappedDifferenceAddsAFullTurnToTheEnd) {
    EXPECT_FLOAT_EQ(CameraStart::WrapEndAngle(153.43f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(CameraStart::WrapEndAngle(30.0f, 10.0f), 370.0f);
    EXPECT_FLOAT_EQ(CameraStart::WrapEndAngle(-170.0f, 170.0f), 530.0f);
    EXPECT_FLOAT_EQ(CameraStart::WrapEndAngle(170.0f, -170.0f), -170.0f);
}

}  // namespace
