/*
 * Plays finger and key input into a joystick rig and checks what comes out at each level: the
 * joystick's own value and knob, the events of each frame, and the axes that the mobile and PC
 * inputs make by turning a direction with the camera's heading. Injected input is seen by the next
 * frame, so the tests run Frame() between injecting and reading.
 */
#include "InputTestSupport.h"

#include "engine/math/Quaternion.h"
#include "game/Scripts/Services/Input/MobileInput.h"
#include "game/Scripts/Services/Input/PCInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace fendreltest {
namespace {

using engine::Input;
using engine::Vector2;

constexpr float kDt = 1.0f / 60.0f;
constexpr Vector2 kDown{500.0f, 200.0f};

class Joystick : public ::testing::Test {
protected:
    engine::Engine engine;
    JoystickRig rig;

    void Frame() { engine.Frame(kDt); }
    // A finger down at kDown, then moved by (dx, dy) and held there for a frame.
    void Drag(float dx, float dy) {
        Input::InjectPointerDown(kDown);
        Frame();
        Input::InjectPointerMove({kDown.x + dx, kDown.y + dy});
        Frame();
    }
};

// The expected value is the drag divided by the range and cut to length 1; knobDistance is the
// same length in pixels. A drag of (-100, 0) over 200 gives (-0.5, 0) and a knob 100 px from the
// centre.
struct DragCase {
    float dx, dy;
    Vector2 value;
    float knobDistance;
};

class JoystickValue : public Joystick, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickValue, FollowsTheFingerWithinTheRange) {
    const DragCase& c = GetParam();
    Drag(c.dx, c.dy);
    EXPECT_NEAR(rig.joystick.JoystickValue().x, c.value.x, 1e-5f);
    EXPECT_NEAR(rig.joystick.JoystickValue().y, c.value.y, 1e-5f);
    EXPECT_NEAR(rig.Knob().Magnitude(), c.knobDistance, 1e-3f);
}

constexpr float R = JoystickRig::kRange;
INSTANTIATE_TEST_SUITE_P(
    Table, JoystickValue,
    ::testing::Values(DragCase{2 * R, 0, {1, 0}, R},                  // twice the range: full, knob at R
                      DragCase{R, R, {0.70710677f, 0.70710677f}, R},  // the diagonal is cut to length 1
                      DragCase{-0.5f * R, 0, {-0.5f, 0}, 0.5f * R},
                      DragCase{0, 0.25f * R, {0, 0.25f}, 0.25f * R},  // up on screen is +y
                      DragCase{0, -R, {0, -1}, R}));

TEST_F(Joystick, AFingerMovingUpTheScreenGivesPositiveY) {
    // Screen pixels count from the bottom: a finger moving toward the top of the screen steers up.
    Input::InjectPointerDownNormalized({0.5f, 0.1f});
    Frame();
    Input::InjectPointerMoveNormalized({0.5f, 0.15f});
    Frame();
    EXPECT_GT(rig.joystick.JoystickValue().y, 0.0f);
}

TEST_F(Joystick, ADisabledAxisAlwaysReadsZero) {
    rig.joystick.SetAxesEnabled(true, false);
    // The drag is (100, 400). The disabled y is left out before the length is cut: counted in,
    // (0.5, 2) would shrink to about (0.24, 0.97), but x stays 0.5.
    Drag(0.5f * R, 2 * R);
    EXPECT_EQ(rig.joystick.JoystickValue(), Vector2(0.5f, 0.0f));
}

TEST_F(Joystick, AZeroRangeGivesZero) {
    // A zero range must yield zero instead of a division by zero; the second call is the opposite
    // case, no offset over a real range.
    EXPECT_EQ(fendrel::RunnerJoystick::EvaluateInputValue(50.0f, 0.0f), 0.0f);
    EXPECT_EQ(fendrel::RunnerJoystick::EvaluateInputValue(0.0f, 10.0f), 0.0f);
    rig.joystick.SetMaxRange(0.0f);
    Drag(R, R);
    EXPECT_EQ(rig.joystick.JoystickValue(), Vector2::Zero());
}

TEST_F(Joystick, TheBaseShowsUnderTheFingerOnlyWhileHeld) {
    Input::InjectPointerDown({300.0f, 100.0f});
    Frame();
    EXPECT_FLOAT_EQ(rig.group.Alpha(), 0.5f);
    // The touch area's pivot is its centre, so the base sits at the finger relative to it.
    EXPECT_EQ(rig.base.GetTransform().LocalPosition(), engine::Vector3(300.0f, 100.0f, 0.0f));
    Input::InjectPointerUp();
    Frame();
    EXPECT_FLOAT_EQ(rig.group.Alpha(), 0.0f);
    EXPECT_EQ(rig.Knob(), engine::Vector3::Zero());
}

// Records all three events in one list so that their order can be compared. The list is declared
// before the subscriptions, so it is still there when they are destroyed.
class JoystickEvents : public Joystick {
protected:
    std::vector<std::string> events;
    engine::Subscription start = rig.joystick.OnTouchStart.Subscribe([this] { events.push_back("Start"); });
    engine::Subscription update = rig.joystick.OnTouchUpdate.Subscribe(
        [this](Vector2 v) { events.push_back(v == Vector2::Zero() ? "Update(0)" : "Update(v)"); });
    engine::Subscription end = rig.joystick.OnTouchEnd.Subscribe([this] { events.push_back("End"); });

    // Empties the record, so the next comparison sees only the frames run since.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
};

TEST_F(JoystickEvents, EachFrameHasItsEvents) {
    using V = std::vector<std::string>;
    Frame();
    EXPECT_EQ(Take(), (V{"Update(0)"})) << "idle";
    Input::InjectPointerDown(kDown);
    Frame();
    EXPECT_EQ(Take(), (V{"Start", "Update(0)"})) << "press";
    Input::InjectPointerMove({kDown.x + 50.0f, kDown.y});
    Frame();
    // A held frame raises the update twice, so listeners must bear a repeat.
    EXPECT_EQ(Take(), (V{"Update(v)", "Update(v)"})) << "held";
    Input::InjectPointerUp();
    Frame();
    EXPECT_EQ(Take(), (V{"End", "Update(0)"})) << "release: the end comes before the reset";
}

TEST_F(JoystickEvents, ATapWithinOneFrameStartsAndEnds) {
    // Press and release fall in the same frame, so there is no held frame and no update with a
    // value.
    Input::InjectTap(kDown);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Start", "End", "Update(0)"}));
    EXPECT_FLOAT_EQ(rig.group.Alpha(), 0.0f);
}

// The joystick's up turned by the camera's heading.
struct HeadingCase {
    float yaw;
    Vector2 expected;
};
class MobileInputHeading : public Joystick, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(MobileInputHeading, TurnsUpToWhereTheCameraLooks) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, GetParam().yaw, 0.0f));
    fendrel::MobileInput input;
    input.Initialize(&rig.joystick, &camera.GetTransform());
    // A full push up reads (0, 1); at a yaw of 90 degrees the camera looks along +x, which turns
    // it into (1, 0).
    Drag(0, 2 * R);
    const Vector2 axis = input.Axis();
    EXPECT_NEAR(axis.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(axis.y, GetParam().expected.y, 1e-5f);
    // The finger is still down, so the zero comes from the switch alone.
    input.SetActive(false);
    EXPECT_EQ(input.Axis(), Vector2::Zero());
}

INSTANTIATE_TEST_SUITE_P(Table, MobileInputHeading,
                         ::testing::Values(HeadingCase{0, {0, 1}}, HeadingCase{90, {1, 0}},
                                           HeadingCase{180, {0, -1}}, HeadingCase{270, {-1, 0}}));

TEST_F(Joystick, PCInputFallsBackToTheKeyboardOnlyWhileTheJoystickIsCentred) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    fendrel::MobileInput mobile;
    mobile.Initialize(&rig.joystick, &camera.GetTransform());
    fendrel::PCInput pc;
    pc.Initialize(mobile, &camera.GetTransform());

    Input::InjectKeyDown(engine::KeyCode::D);
    // 30 frames at 1/60 s are half a second, enough for the smoothing to finish.
    for (int i = 0; i < 30; ++i) {
        Frame();  // the smoothed axis reaches 1 within a third of a second
    }
    Vector2 axis = pc.Axis();
    EXPECT_NEAR(axis.x, 0.0f, 1e-5f);  // (1, 0) turned by 90 degrees
    EXPECT_NEAR(axis.y, -1.0f, 1e-5f);

    // D stays down; the full push (0, 1) turned by 90 degrees gives (1, 0), with no trace of the
    // key's (0, -1).
    Drag(0, 2 * R);  // an off-centre joystick wins over the keys
    axis = pc.Axis();
    EXPECT_NEAR(axis.x, 1.0f, 1e-5f);
    EXPECT_NEAR(axis.y, 0.0f, 1e-5f);

    pc.SetActive(false);
    EXPECT_EQ(pc.Axis(), Vector2::Zero());
}

}  // namespace
}  // namespace fendreltest
