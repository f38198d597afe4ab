/*
 * Runs small scene components inside a real engine and checks what they leave behind in
 * transforms, global shader values and the log. A test builds its objects, steps the engine with
 * fixed 0.02 second frames and reads the result after the frame. Where a component acts on
 * activation, the test sets it up first and then switches the object on. Random draws come from a
 * script, so the expected rotation is known exactly.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector4.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/Scripts/Utilities/SceneBehaviours/IdleTweenAnimation.h"
#include "game/Scripts/Utilities/SceneBehaviours/LookAtCamera.h"
#include "game/Scripts/Utilities/SceneBehaviours/RotationRandomizer.h"
#include "game/Scripts/Utilities/SceneBehaviours/ScreenshotManager.h"
#include "game/Scripts/Utilities/SceneBehaviours/SphereInteractor.h"
#include "game/Scripts/Utilities/SceneBehaviours/TextTransformFix.h"
#include "tests/game/Support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace fendreltest {
namespace {

using engine::Vector3;

TEST(TextTransformFix, KeepsTheWorldOffsetUnderAScaledParentAndHoldsAtZeroScale) {
    engine::Engine engine;
    engine::GameObject& parent = engine::GameObject::Create("Gate");
    engine::GameObject& text = engine::GameObject::Create("Label", &parent.GetTransform());
    text.GetTransform().SetLocalPosition({0, 4, 1});
    text.AddComponent<fendrel::TextTransformFix>();
    // A frame at unit scale comes first, while the local position (0, 4, 1) is also the world
    // offset that has to be kept.
    engine.Frame(0.02f);

    parent.GetTransform().SetLocalScale({2, 2, 2});
    engine.Frame(0.02f);
    // The offset divided by the parent's scale: 4 / 2 = 2 and 1 / 2 = 0.5.
    EXPECT_EQ(text.GetTransform().LocalPosition(), Vector3(0, 2, 0.5f));
    EXPECT_EQ(text.GetTransform().Position(), Vector3(0, 4, 1));

    parent.GetTransform().SetLocalScale({0, 0, 0});  // shrinking away
    // Dividing by a zero scale would give infinity or NaN, so the last good local position has to
    // stay.
    engine.Frame(0.02f);
    const Vector3 held = text.GetTransform().LocalPosition();
    EXPECT_TRUE(std::isfinite(held.x) && std::isfinite(held.y) && std::isfinite(held.z));
    EXPECT_EQ(held, Vector3(0, 2, 0.5f));
}

TEST(ScreenshotManager, CountsFromZeroEveryRunAndSaysWhenThereIsNothingToCapture) {
    for (int run = 0; run < 2; ++run) {
        engine::Engine engine;
        engine::LogCapture log;
        auto& screenshots =
            engine::GameObject::Create("Screenshots").AddComponent<fendrel::ScreenshotManager>();
        EXPECT_EQ(screenshots.NextFileName(), "screenshot_0.png");
        // The key must be injected before the frame that is to see it; the scene has no camera, so
        // the capture finds nothing.
        engine::Input::InjectKeyPress(engine::KeyCode::P);
        engine.Frame(0.02f);
        EXPECT_TRUE(log.Contains("nothing to capture"));
        EXPECT_EQ(screenshots.Count(), 0);  // no file was written, so none is counted
    }
}

TEST(RotationRandomizer, DrawsEachAxisInItsRangeAndPutsTheFirstRotationBackWhenEnabledAgain) {
    engine::Engine engine;
    ScriptedRandom random;
    // The scripted draws become the x, y and z angles in degrees, in that order.
    random.floats = {10, 20, 30};
    // Created inactive, because the draw happens on activation and must find the random source and
    // the ranges already set.
    engine::GameObject& go = engine::GameObject::Create("Cloud", nullptr, false);
    auto& randomizer = go.AddComponent<fendrel::RotationRandomizer>();
    randomizer.SetRandom(&random);
    randomizer.SetRanges({0, 45}, {5, 90}, {-30, 30});
    go.SetActive(true);
    ASSERT_EQ(random.floatCalls.size(), 3u);
    // Index 1 is the second draw, so it must have asked for the y range.
    EXPECT_EQ(random.floatCalls[1], std::make_pair(5.0f, 90.0f));
    const engine::Quaternion first = engine::Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(go.GetTransform().LocalRotation(), first);

    // Back in the pool and out again, turned in between: the first rotation, and no new draw.
    go.SetActive(false);
    // Leaves a different rotation on the object, so the check below passes only if activation
    // really writes the first one back.
    go.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    go.SetActive(true);
    EXPECT_EQ(go.GetTransform().LocalRotation(), first);
    EXPECT_EQ(random.floatCalls.size(), 3u);
}

TEST(LookAtCamera, EndsTheFrameFacingAlongTheCamerasForwardAxis) {
    engine::Engine engine;
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.GetTransform().SetPositionAndRotation({0, 9, -22}, engine::Quaternion::Euler(18, 0, 0));
    cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& sign = engine::GameObject::Create("Sign");
    sign.GetTransform().SetPosition({6, 0, 30});
    sign.AddComponent<fendrel::LookAtCamera>();
    engine.Frame(0.02f);
    // The sign stands off the camera's axis, so a sign turned towards the camera's position would
    // have another forward vector than one that copies the camera's direction.
    const Vector3 forward = sign.GetTransform().Forward();
    const Vector3 cameraForward = cameraObject.GetTransform().Forward();
    EXPECT_NEAR(forward.x, cameraForward.x, 1e-5f);
    EXPECT_NEAR(forward.y, cameraForward.y, 1e-5f);
    EXPECT_NEAR(forward.z, cameraForward.z, 1e-5f);
}

TEST(SphereInteractor, PublishesItsWorldPositionAndRadiusEveryFrame) {
    engine::Engine engine;
    engine::GameObject& parent = engine::GameObject::Create("Level");
    parent.GetTransform().SetPosition({0, 0, 100});
    engine::GameObject& go = engine::GameObject::Create("Sphere", &parent.GetTransform());
    go.GetTransform().SetLocalPosition({1, 2, 3});
    go.AddComponent<fendrel::SphereInteractor>().radius = 7.5f;
    engine.Frame(0.02f);
    // World z is the parent's 100 plus the local 3; the fourth component is 0.
    EXPECT_EQ(engine::Shader::GetGlobalVector("_Position"), engine::Vector4(1, 2, 103, 0));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_Radius"), 7.5f);
    // Only the parent moves, so the new value shows that the world position is read again each
    // frame: 50 + 3 = 53.
    parent.GetTransform().SetPosition({0, 0, 50});
    engine.Frame(0.02f);
    EXPECT_EQ(engine::Shader::GetGlobalVector("_Position"), engine::Vector4(1, 2, 53, 0));
}

TEST(IdleTweenAnimation, LoopsAroundItsRestAndPutsTheObjectBackWhenDeactivated) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Sign");
    go.GetTransform().SetLocalPosition({0, 3, 0});
    auto& idle = go.AddComponent<fendrel::IdleTweenAnimation>();
    // One 0.5 is the height of the bob and the other the seconds it takes each way, so a full
    // round lasts one second.
    idle.SetSettings({fendrel::IdleTweenAnimation::Value::Bob, 0.5f, 0.5f});
    // The component was added to an active object before it had these settings; switching off and
    // on starts the animation with them.
    go.SetActive(false);
    go.SetActive(true);
    // Both start values lie outside the bob's range of 3 to 3.5, so the first sample replaces
    // them.
    float highest = 0.0f;
    float lowest = 10.0f;
    for (int i = 0; i < 150; ++i) {  // three seconds: three times up and down
        engine.Frame(0.02f);
        highest = std::max(highest, go.GetTransform().LocalPosition().y);
        lowest = std::min(lowest, go.GetTransform().LocalPosition().y);
    }
    EXPECT_NEAR(highest, 3.5f, 0.01f);
    EXPECT_NEAR(lowest, 3.0f, 0.01f);
    EXPECT_TRUE(idle.IsPlaying());

    go.SetActive(false);  // a gate passed mid-bob
    // The rest position must come back exactly, whatever the phase; otherwise each reuse would
    // start its bob from a shifted height.
    EXPECT_EQ(go.GetTransform().LocalPosition(), Vector3(0, 3, 0));
    EXPECT_FALSE(idle.IsPlaying());
}

}  // namespace
}  // namespace fendreltest
