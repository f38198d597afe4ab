/*
 * Collects input events in a queue and turns them, once per frame, into held states, one-frame
 * edges and smoothed axes. OnPhase clears the previous edges and passes the queued events in order
 * to Apply; the getters read what that leaves. The smoothed axes advance at most once for each
 * frame, either at the first GetAxis of the frame or, if there was none, at the start of the next
 * Input phase. The Inject calls build events and put them in the same queue.
 */
#include "engine/platform/input/Input.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/device/Screen.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kSensitivity = 3.f;  // units per second toward a held direction
constexpr float kGravity = 3.f;      // units per second back to rest
constexpr float kDeadZone = 0.001f;
// The position in this list is the index into _axes, so the constructor must fill the axes in the
// same order.
constexpr const char* kAxisNames[2] = {"Horizontal", "Vertical"};
}  // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
    // Both vectors get room because OnPhase swaps them every frame.
    _queue.reserve(64);
    _applying.reserve(64);
    _axes[0] = Axis{{KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}};
    _axes[1] = Axis{{KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}};
    // Starting at the current frame keeps time from before construction out of the axes.
    _axesFrame = _engine.GetTime().frameCount;
    _engine.RegisterSystem(EnginePhase::Input, this);
}

InputSystem::~InputSystem() {
    _engine.UnregisterSystem(this);
}

void InputSystem::Queue(const InputEvent& event) {
    _queue.push_back(event);
}

void InputSystem::OnPhase(EnginePhase phase) {
    if (phase != EnginePhase::Input) {
        return;
    }
    // The frame counter has moved on but the time has not: the delta still belongs to the
    // previous frame. Take it in now if nobody read an axis during that frame.
    const TimeState& time = _engine.GetTime();
    // With the counter at 10 and _axesFrame at 8, frame 9 was never taken in, so its delta is
    // applied here. This has to come before the events, while the held keys are still those of
    // frame 9.
    if (time.frameCount > 1 && _axesFrame < time.frameCount - 1) {
        AdvanceAxes(time.unscaledDeltaTime);
        _axesFrame = time.frameCount - 1;
    }

    // Edges last one frame and are wiped here; the held states carry over.
    std::fill(std::begin(_pointerDown), std::end(_pointerDown), false);
    std::fill(std::begin(_pointerUp), std::end(_pointerUp), false);
    _keyDown.reset();
    _keyUp.reset();
    // Taken before any event is applied, so a touch's delta covers all the movement of this frame.
    _frameStartPosition = _position;

    // Swap first: an event handler that queues more input affects the next frame, not this one.
    _applying.swap(_queue);
    for (const InputEvent& event : _applying) {
        Apply(event);
    }
    // The next swap hands this vector to Queue, so it must be empty or old events would be applied
    // again.
    _applying.clear();
}

void InputSystem::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            // An unknown button drops the whole event, its position included.
            if (!Valid(event.button)) {
                return;
            }
            if (event.hasPosition) {
                _position = event.position;
            }
            // A second press while the button is held still moves the pointer but gives no new
            // edge.
            if (!_pointerHeld[event.button]) {
                _pointerHeld[event.button] = true;
                _pointerDown[event.button] = true;
            }
            break;
        case InputEvent::Kind::PointerMove:
            if (event.hasPosition) {
                _position = event.position;
            }
            break;
        case InputEvent::Kind::PointerUp:
            if (!Valid(event.button)) {
                return;
            }
            if (event.hasPosition) {
                _position = event.position;
            }
            // A release without a press before it gives no edge, so it cannot produce an Ended
            // touch.
            if (_pointerHeld[event.button]) {
                _pointerHeld[event.button] = false;
                _pointerUp[event.button] = true;
            }
            break;
        case InputEvent::Kind::KeyDown:
            // The range check guards the bitset index, which is unchecked. The held check stops a
            // repeated key-down from giving a second edge.
            if (event.key != KeyCode::None && event.key < KeyCode::Count && !_keyHeld[Index(event.key)]) {
                _keyHeld[Index(event.key)] = true;
                _keyDown[Index(event.key)] = true;
            }
            break;
        case InputEvent::Kind::KeyUp:
            if (event.key != KeyCode::None && event.key < KeyCode::Count && _keyHeld[Index(event.key)]) {
                _keyHeld[Index(event.key)] = false;
                _keyUp[Index(event.key)] = true;
            }
            break;
    }
}

Touch InputSystem::GetTouch(int index) const {
    Touch touch;
    // TouchCount also counts the frame of the release, so a lifted finger can still be read once,
    // as Ended.
    if (index != 0 || TouchCount() == 0) {
        Log::Error("Input: no touch at index {} (touch count {})", index, TouchCount());
        return touch;
    }
    touch.position = _position;
    touch.deltaPosition = _position - _frameStartPosition;
    // The order decides which phase wins: a press and release in one frame report Ended and never
    // Began, and a press that also moved reports Began.
    if (_pointerUp[0]) {
        touch.phase = TouchPhase::Ended;
    } else if (_pointerDown[0]) {
        touch.phase = TouchPhase::Began;
    } else if (touch.deltaPosition.x != 0.f || touch.deltaPosition.y != 0.f) {
        touch.phase = TouchPhase::Moved;
    } else {
        touch.phase = TouchPhase::Stationary;
    }
    return touch;
}

const InputSystem::Axis* InputSystem::FindAxis(std::string_view name) const {
    for (int i = 0; i < 2; ++i) {
        if (name == kAxisNames[i]) {
            return &_axes[i];
        }
    }
    return nullptr;
}

float InputSystem::Raw(const Axis& axis) const {
    // Either key of a pair is enough, and holding both does not add up. With both sides held the
    // result is 1 - 1 = 0.
    const bool negative = _keyHeld[Index(axis.negative[0])] || _keyHeld[Index(axis.negative[1])];
    const bool positive = _keyHeld[Index(axis.positive[0])] || _keyHeld[Index(axis.positive[1])];
    return (positive ? 1.f : 0.f) - (negative ? 1.f : 0.f);
}

void InputSystem::AdvanceAxes(float dt) {
    for (Axis& axis : _axes) {
        const float target = Raw(axis);
        if (target != 0.f) {
            // At 0.5 with a left key now held and dt 0.1, the value drops to 0 and then moves to
            // -0.3; without the reset it would only reach 0.2.
            if (axis.value != 0.f && Mathf::Sign(axis.value) != Mathf::Sign(target)) {
                axis.value = 0.f;
            }
            axis.value = Mathf::MoveTowards(axis.value, target, kSensitivity * dt);
        } else {
            // Opposite keys held together also give a target of 0, so they let the axis fall back
            // like no key at all.
            axis.value = Mathf::MoveTowards(axis.value, 0.f, kGravity * dt);
        }
    }
}

float InputSystem::GetAxis(std::string_view name) {
    // Points into _axes, so the advance below shows through it.
    const Axis* axis = FindAxis(name);
    if (axis == nullptr) {
        ReportUnknownAxis(name);
        return 0.f;
    }
    const TimeState& time = _engine.GetTime();
    // The first read in a frame advances both axes; later reads find the frame already taken in
    // and return the same value, however often they are called.
    if (_axesFrame < time.frameCount) {
        AdvanceAxes(time.unscaledDeltaTime);
        _axesFrame = time.frameCount;
    }
    // The dead zone applies to the result only; the stored value is left as it is.
    return Mathf::Abs(axis->value) < kDeadZone ? 0.f : axis->value;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    if (axis == nullptr) {
        ReportUnknownAxis(name);
        return 0.f;
    }
    return Raw(*axis);
}

void InputSystem::ReportUnknownAxis(std::string_view name) const {
    // Each bad name is logged once, so a read in every frame does not flood the log. The list is
    // mutable because GetAxisRaw is const.
    if (std::find(_unknownAxes.begin(), _unknownAxes.end(), name) != _unknownAxes.end()) {
        return;
    }
    _unknownAxes.emplace_back(name);
    Log::Error("Input: there is no axis '{}' (axes: Horizontal, Vertical)", name);
}

// ---- injection -------------------------------------------------------------------------------

namespace {
InputEvent Pointer(InputEvent::Kind kind, int button, bool hasPosition, Vector2 position) {
    InputEvent event;
    event.kind = kind;
    event.button = button;
    event.hasPosition = hasPosition;
    event.position = position;
    return event;
}
InputEvent Key(InputEvent::Kind kind, KeyCode key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    return event;
}
}  // namespace

Vector2 Input::ToPixels(Vector2 fraction) {
    // (0.5, 0.25) on a 1080 x 1920 screen gives (540, 480). Fractions outside 0..1 are not
    // clamped.
    return {fraction.x * static_cast<float>(Screen::Width()),
            fraction.y * static_cast<float>(Screen::Height())};
}

void Input::InjectPointerDown(Vector2 pixels, int button) {
    System().Queue(Pointer(InputEvent::Kind::PointerDown, button, true, pixels));
}
void Input::InjectPointerMove(Vector2 pixels) {
    System().Queue(Pointer(InputEvent::Kind::PointerMove, 0, true, pixels));
}
void Input::InjectPointerUp(int button) {
    // Carries no position, so the release happens wherever the pointer was last.
    System().Queue(Pointer(InputEvent::Kind::PointerUp, button, false, {}));
}
void Input::InjectPointerUp(Vector2 pixels, int button) {
    System().Queue(Pointer(InputEvent::Kind::PointerUp, button, true, pixels));
}
// If button 0 is already held, the press gives no edge and the tap only moves the pointer and
// releases it.
void Input::InjectTap(Vector2 pixels) {
    InjectPointerDown(pixels);
    InjectPointerUp(pixels);
}
void Input::InjectPointerDownNormalized(Vector2 fraction, int button) {
    InjectPointerDown(ToPixels(fraction), button);
}
void Input::InjectPointerMoveNormalized(Vector2 fraction) {
    InjectPointerMove(ToPixels(fraction));
}
void Input::InjectPointerUpNormalized(Vector2 fraction, int button) {
    InjectPointerUp(ToPixels(fraction), button);
}
void Input::InjectTapNormalized(Vector2 fraction) {
    InjectTap(ToPixels(fraction));
}
void Input::InjectKeyDown(KeyCode key) {
    System().Queue(Key(InputEvent::Kind::KeyDown, key));
}
void Input::InjectKeyUp(KeyCode key) {
    System().Queue(Key(InputEvent::Kind::KeyUp, key));
}
// For a key that is already held this gives only the release edge.
void Input::InjectKeyPress(KeyCode key) {
    InjectKeyDown(key);
    InjectKeyUp(key);
}

}  // namespace engine
