#pragma once
// Input: the primary pointer, the keyboard and two keyboard axes, read by game code through the
// static facade `Input` (which refers to the current engine's InputSystem).
//
// - Pointer: mouse buttons 0 (left, also the first finger), 1 (right), 2 (middle). Positions are
//   in pixels with the origin at the bottom-left corner of the screen. The mouse acts as the finger:
//   while button 0 is held, TouchCount() is 1 and GetTouch(0) describes it. Only the first finger
//   of a touch screen is tracked.
// - Edges: GetMouseButtonDown/Up and GetKeyDown/Up are true for exactly the frame in which the
//   press or release was applied. A press and a release within one frame give both edges in that
//   frame (the button then reads not held).
// - Axes: "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W).
//   GetAxisRaw is -1, 0 or 1 (opposite keys cancel). GetAxis moves toward the raw value at
//   3 units per second of unscaled time and falls back to 0 at 3 units per second when no key is
//   held; reversing direction snaps through 0 first; below 0.001 it reads 0.
// - Every source of input (SDL events through InputSdl.h, tests and the headless driver through the
//   Inject* calls) goes into one queue that is applied, in order, in the Input phase of the next
//   frame. Calls made during a frame therefore show in the following frame.
#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/platform/input/KeyCode.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// A queued input event. Positions are in pixels, bottom-left origin.
struct InputEvent {
    enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    Kind kind = Kind::PointerMove;
    int button = 0;
    KeyCode key = KeyCode::None;
    bool hasPosition = false;
    Vector2 position;
};

class InputSystem final : public IEngineService, public IEngineSystem {
public:
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    // Applied in order in the Input phase of the next frame.
    void Queue(const InputEvent& event);

    bool GetMouseButtonDown(int button) const { return Valid(button) && _pointerDown[button]; }
    bool GetMouseButton(int button) const { return Valid(button) && _pointerHeld[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && _pointerUp[button]; }
    Vector2 MousePosition() const { return _position; }

    int TouchCount() const { return (_pointerHeld[0] || _pointerUp[0]) ? 1 : 0; }
    // The primary finger; a default Touch when TouchCount() is 0 (logged as an error).
    Touch GetTouch(int index) const;

    bool GetKeyDown(KeyCode key) const { return _keyDown[Index(key)]; }
    bool GetKey(KeyCode key) const { return _keyHeld[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return _keyUp[Index(key)]; }

    // 0 with an error in the log (once per name) for an axis that does not exist.
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name) const;

    void OnPhase(EnginePhase phase) override;

private:
    struct Axis {
        KeyCode negative[2];
        KeyCode positive[2];
        float value = 0;
    };

    static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    void Apply(const InputEvent& event);
    const Axis* FindAxis(std::string_view name) const;
    float Raw(const Axis& axis) const;
    // Moves the smoothed axes by one frame of `dt` toward the keys held now.
    void AdvanceAxes(float dt);
    void ReportUnknownAxis(std::string_view name) const;

    Engine& _engine;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _applying;
    bool _pointerDown[kMouseButtons] = {};
    bool _pointerHeld[kMouseButtons] = {};
    bool _pointerUp[kMouseButtons] = {};
    Vector2 _position;
    Vector2 _frameStartPosition;
    std::bitset<static_cast<size_t>(KeyCode::Count)> _keyDown;
    std::bitset<static_cast<size_t>(KeyCode::Count)> _keyHeld;
    std::bitset<static_cast<size_t>(KeyCode::Count)> _keyUp;
    Axis _axes[2];
    uint64_t _axesFrame = 0;  // the last frame whose time the smoothed axes have taken in
    mutable std::vector<std::string> _unknownAxes;
};

// The current engine's input.
class Input {
public:
    static InputSystem& System() { return Engine::Current().Service<InputSystem>(); }

    static bool GetMouseButtonDown(int button) { return System().GetMouseButtonDown(button); }
    static bool GetMouseButton(int button) { return System().GetMouseButton(button); }
    static bool GetMouseButtonUp(int button) { return System().GetMouseButtonUp(button); }
    static Vector2 MousePosition() { return System().MousePosition(); }
    static int TouchCount() { return System().TouchCount(); }
    static Touch GetTouch(int index) { return System().GetTouch(index); }
    static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
    static bool GetKey(KeyCode key) { return System().GetKey(key); }
    static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
    static float GetAxis(std::string_view name) { return System().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return System().GetAxisRaw(name); }

    // Only the first finger is ever tracked; the flag is kept for callers that set it.
    static void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    static bool MultiTouchEnabled() { return _multiTouch; }

    // Injection (tests, the headless driver). Pixel positions have a bottom-left origin;
    // normalised ones are fractions of Screen::Width()/Height() at the time of the call.
    static void InjectPointerDown(Vector2 pixels, int button = 0);
    static void InjectPointerMove(Vector2 pixels);
    static void InjectPointerUp(int button = 0);
    static void InjectPointerUp(Vector2 pixels, int button = 0);
    // Down and up in the same frame.
    static void InjectTap(Vector2 pixels);
    static void InjectPointerDownNormalized(Vector2 fraction, int button = 0);
    static void InjectPointerMoveNormalized(Vector2 fraction);
    static void InjectPointerUpNormalized(Vector2 fraction, int button = 0);
    static void InjectTapNormalized(Vector2 fraction);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    // Down and up in the same frame.
    static void InjectKeyPress(KeyCode key);

    // The pixel position of a normalised one on the current screen.
    static Vector2 ToPixels(Vector2 fraction);

private:
    static inline bool _multiTouch = false;
};

}  // namespace engine
