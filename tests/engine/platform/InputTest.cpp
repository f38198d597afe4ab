// Input as game code sees it: a component reading the facade in its Update, fed by the same
// injection the headless driver uses.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/device/Screen.h"
#include "engine/platform/input/Input.h"
#include "engine/platform/input/InputSdl.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// What the component saw in one Update. The phase means something only when touches is above 0;
// otherwise it keeps the Began it was filled with.
struct PointerFrame {
    bool down, held, up;
    Vector2 position;
    int touches;
    TouchPhase phase;
};

class PointerReader final : public Component {
public:
    std::vector<PointerFrame> frames;

protected:
    void Update() override {
        // GetTouch(0) is asked for only when a touch exists, so the phase is filled in afterwards.
        PointerFrame f{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                       Input::MousePosition(),       Input::TouchCount(),      TouchPhase::Began};
        if (f.touches > 0) {
            f.phase = Input::GetTouch(0).phase;
        }
        frames.push_back(f);
    }
};

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static and other tests change it, while normalized taps are scaled by
        // it.
        Screen::SetSize(1080, 1920);
        reader = &GameObject::Create("reader").AddComponent<PointerReader>();
    }
    // Runs one frame and returns what the reader saw in it. The reference points into a growing
    // vector, so the next Step may invalidate it; tests that go on stepping copy it into a
    // PointerFrame.
    const PointerFrame& Step() {
        engine.Frame(1.f / 60.f);
        return reader->frames.back();
    }

    Engine engine;
    PointerReader* reader = nullptr;
};

TEST_F(InputFixture, PressDragReleaseGiveEdgesAndPositions) {
    Input::InjectPointerDown({100.f, 200.f});
    PointerFrame f = Step();
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_FALSE(f.up);
    EXPECT_EQ(f.position, Vector2(100.f, 200.f));
    EXPECT_EQ(f.touches, 1);
    EXPECT_EQ(f.phase, TouchPhase::Began);

    Input::InjectPointerMove({150.f, 260.f});
    f = Step();
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.held);
    EXPECT_EQ(f.position, Vector2(150.f, 260.f));
    EXPECT_EQ(f.phase, TouchPhase::Moved);
    // The delta is the move since the previous frame: 150 - 100 = 50 and 260 - 200 = 60.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(50.f, 60.f));

    // With no event injected the button stays held and the touch turns from Moved to Stationary.
    f = Step();
    EXPECT_TRUE(f.held);
    EXPECT_EQ(f.phase, TouchPhase::Stationary);

    // The release carries no position, so the last one stays. The touch is still counted in this
    // frame, with phase Ended, and is gone in the next.
    Input::InjectPointerUp();
    f = Step();
    EXPECT_FALSE(f.held);
    EXPECT_TRUE(f.up);
    EXPECT_EQ(f.position, Vector2(150.f, 260.f));
    EXPECT_EQ(f.touches, 1);
    EXPECT_EQ(f.phase, TouchPhase::Ended);

    f = Step();
    EXPECT_FALSE(f.up);
    EXPECT_EQ(f.touches, 0);
}

TEST_F(InputFixture, TapWithinOneFrameDeliversBothEdges) {
    // Scaled by the 1080 x 1920 screen, the tap lands at 0.5 * 1080 = 540 and 0.25 * 1920 = 480.
    // Both edges show in the same frame, but held gives the state after all events, so it is
    // false, and the phase is already Ended.
    Input::InjectTapNormalized({0.5f, 0.25f});
    PointerFrame f = Step();
    EXPECT_TRUE(f.down);
    EXPECT_TRUE(f.up);
    EXPECT_FALSE(f.held);
    EXPECT_EQ(f.position, Vector2(540.f, 480.f));
    EXPECT_EQ(f.phase, TouchPhase::Ended);

    f = Step();
    EXPECT_FALSE(f.down);
    EXPECT_FALSE(f.up);
}

TEST_F(InputFixture, EventsInjectedDuringAFrameApplyInTheNextInOrder) {
    Step();
    // Queued between frames and in order: the last position wins, the press is not lost.
    Input::InjectPointerDown({10.f, 10.f});
    Input::InjectPointerMove({20.f, 30.f});
    Input::InjectPointerMove({40.f, 50.f});
    EXPECT_FALSE(Input::GetMouseButton(0));  // nothing applies before the frame's input phase
    PointerFrame f = Step();
    EXPECT_TRUE(f.down);
    EXPECT_EQ(f.position, Vector2(40.f, 50.f));
}

TEST_F(InputFixture, RepeatedPressWhileHeldIsNotANewEdge) {
    Input::InjectPointerDown({1.f, 1.f});
    Step();
    // An edge needs a change of state, so a second press while held gives none. The doubled
    // release below likewise gives one up edge, not another in the following frame.
    Input::InjectPointerDown({2.f, 2.f});
    PointerFrame f = Step();
    EXPECT_FALSE(f.down);
    EXPECT_TRUE(f.held);
    Input::InjectPointerUp();
    Input::InjectPointerUp();
    EXPECT_TRUE(Step().up);
    EXPECT_FALSE(Step().up);
}

TEST_F(InputFixture, KeyEdgesLastOneFrame) {
    Input::InjectKeyDown(KeyCode::P);
    Step();
    // The facade is read here after the frame has ended: edges and states stay readable until the
    // next frame replaces them.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    EXPECT_TRUE(Input::GetKey(KeyCode::P));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::P));
    EXPECT_TRUE(Input::GetKey(KeyCode::P));
    Input::InjectKeyUp(KeyCode::P);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::P));
    EXPECT_FALSE(Input::GetKey(KeyCode::P));

    // Queues press and release together, so the key shows both edges in one frame and is never
    // seen as held.
    Input::InjectKeyPress(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// The keys held together and the raw axis values they must give.
struct RawAxisCase {
    const char* name;
    std::vector<KeyCode> held;
    float horizontal, vertical;
};

class RawAxes : public ::testing::TestWithParam<RawAxisCase> {};

TEST_P(RawAxes, KeysMapToAxes) {
    Engine engine;
    // All keys go down before the single frame, so they count as held together. The raw axis has
    // its full value after that one frame, with no ramp.
    for (KeyCode key : GetParam().held) {
        Input::InjectKeyDown(key);
    }
    engine.Frame(0.1f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), GetParam().horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), GetParam().vertical);
}

// Left and right add up even when they come from different key sets: LeftArrow gives -1 and D
// gives +1, so the axis is 0. The case name becomes part of the test name, so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RawAxes,
    ::testing::Values(RawAxisCase{"Nothing", {}, 0, 0},
                      RawAxisCase{"RightArrow", {KeyCode::RightArrow}, 1, 0},
                      RawAxisCase{"A", {KeyCode::A}, -1, 0}, RawAxisCase{"W", {KeyCode::W}, 0, 1},
                      RawAxisCase{"DownArrow", {KeyCode::DownArrow}, 0, -1},
                      RawAxisCase{"OppositesCancel", {KeyCode::LeftArrow, KeyCode::D}, 0, 0},
                      RawAxisCase{"Diagonal", {KeyCode::D, KeyCode::S}, 1, -1},
                      RawAxisCase{"OtherKeysDoNothing", {KeyCode::P, KeyCode::Space}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputAxes, SmoothedAxisRisesFallsAndSnapsThroughZero) {
    Engine engine;
    auto frame = [&] {
        engine.Frame(0.1f);
        return Input::GetAxis("Horizontal");
    };
    // The axis moves 3 units a second, so 0.3 per frame of 0.1 s: 0.3, 0.6, 0.9, and then 1.0
    // because it stops at the raw value and does not run on to 1.2. Releasing the key brings it
    // back at the same rate, to 0.7.
    Input::InjectKeyDown(KeyCode::RightArrow);
    EXPECT_NEAR(frame(), 0.3f, 1e-5f);
    EXPECT_NEAR(frame(), 0.6f, 1e-5f);
    EXPECT_NEAR(frame(), 0.9f, 1e-5f);
    EXPECT_NEAR(frame(), 1.0f, 1e-5f);
    Input::InjectKeyUp(KeyCode::RightArrow);
    EXPECT_NEAR(frame(), 0.7f, 1e-5f);
    // Without the snap to zero, one step from 0.7 would give 0.4.
    Input::InjectKeyDown(KeyCode::LeftArrow);
    EXPECT_NEAR(frame(), -0.3f, 1e-5f);  // reversing starts from 0, not from 0.7
}

TEST(InputAxes, SmoothingCountsFramesNobodyRead) {
    Engine engine;
    Input::InjectKeyDown(KeyCode::D);
    // The axis advances with the frames, not with the reads: three frames of 0.3 give 0.9 at the
    // first read.
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5f);  // a second read in a frame moves nothing
}

TEST(InputAxes, UnknownAxisReadsZeroWithOneError) {
    LogCapture log;
    Engine engine;
    engine.Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.f);
    // The two reads of the same unknown name log one error between them, so polling it each frame
    // does not fill the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Jump'"));
}

TEST(InputSdl, MouseFingersAndKeysArriveAsInput) {
    Engine engine;
    Screen::SetSize(1000, 2000);

    // Events are built by hand and given straight to the handler, so no window is needed. Zeroing
    // leaves the mouse id at 0, which marks an ordinary mouse and not SDL_TOUCH_MOUSEID.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;  // from the top
    HandleSdlInputEvent(e);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_p;
    HandleSdlInputEvent(key);
    engine.Frame(0.1f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts y from the top and Input from the bottom: 2000 - 20 = 1980.
    EXPECT_EQ(Input::MousePosition(), Vector2(10.f, 1980.f));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));

    // Touches also come as synthetic mouse events: those must not double the pointer.
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    // SDL puts this id on mouse events it makes from touches. The release is ignored, so the
    // button pressed by the real mouse stays held.
    up.button.which = SDL_TOUCH_MOUSEID;
    HandleSdlInputEvent(up);
    engine.Frame(0.1f);
    EXPECT_TRUE(Input::GetMouseButton(0));

    // The same release from the ordinary mouse does count. The finger checks below need the
    // pointer up, hence the ASSERT.
    e.type = SDL_MOUSEBUTTONUP;
    HandleSdlInputEvent(e);
    engine.Frame(0.1f);
    ASSERT_TRUE(Input::GetMouseButtonUp(0));

    // Only the first finger counts; its y is measured from the top as a fraction.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    HandleSdlInputEvent(finger);
    SDL_Event second = finger;
    second.tfinger.fingerId = 8;
    second.tfinger.x = 0.9f;
    HandleSdlInputEvent(second);
    engine.Frame(0.1f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Finger positions are fractions of the screen: 0.25 * 1000 = 250, and (1 - 0.75) * 2000 = 500
    // once y is flipped. Had the second finger taken over, x would be 900.
    EXPECT_EQ(Input::MousePosition(), Vector2(250.f, 500.f));
    // Lifting the second finger must not release the pointer; only finger 7, which pressed it,
    // does that.
    second.type = SDL_FINGERUP;
    HandleSdlInputEvent(second);
    engine.Frame(0.1f);
    EXPECT_TRUE(Input::GetMouseButton(0));
    finger.type = SDL_FINGERUP;
    HandleSdlInputEvent(finger);
    engine.Frame(0.1f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace engine
