/*
 * Translates SDL events into the engine's input events and keeps Screen's size current.
 * HandleSdlInputEvent chooses by event type, and the helpers convert buttons, key codes and
 * coordinates before adding to the current engine's input queue, so pointer and key state does not
 * change here. A size change does take effect at once, so events handled after it are converted
 * with the new size. Touch is reduced to one finger acting as button 0, remembered in g_finger
 * from one call to the next.
 */
#include "engine/platform/input/InputSdl.h"

#include "engine/platform/device/Screen.h"
#include "engine/platform/input/Input.h"

#include <SDL.h>

namespace engine {

namespace {

constexpr SDL_FingerID kNoFinger = -1;
SDL_FingerID g_finger = kNoFinger;  // the one finger we follow

KeyCode ToKeyCode(SDL_Keycode key) {
    // The offset works only while KeyCode lists its letters in unbroken order: SDLK_c is A + 2.
    // The digits and F1 to F12 below depend on the same.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        // Both Enter keys share one code, so with both held the first release already ends the
        // press.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

int ToButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        // Further mouse buttons have no counterpart; the caller drops the event on a negative
        // result.
        default:
            return -1;
    }
}

// Window coordinates (top-left origin, points) to drawable pixels (bottom-left origin). Without a
// window (events made up by hand) the coordinates are taken as pixels of Screen.
Vector2 ToPixels(uint32_t windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    float scaleX = 1.f;
    float scaleY = 1.f;
    float height = static_cast<float>(Screen::Height());
    if (window != nullptr) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // A zero window size would divide by zero. In that case the scale stays 1 and the height
        // stays that of Screen.
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            scaleX = static_cast<float>(dw) / static_cast<float>(ww);
            scaleY = static_cast<float>(dh) / static_cast<float>(wh);
            height = static_cast<float>(dh);
        }
    }
    // In an 800 x 600 window with a 1600 x 1200 drawable the scale is 2, so (100, 50) becomes
    // (200, 1200 - 100) = (200, 1100).
    return {static_cast<float>(x) * scaleX, height - static_cast<float>(y) * scaleY};
}

Vector2 FingerToPixels(float x, float y) {
    // SDL gives finger positions as fractions from the top-left corner, so only y is flipped:
    // (0.25, 0.25) on 1080 x 1920 becomes (270, 1440).
    return {x * static_cast<float>(Screen::Width()), (1.f - y) * static_cast<float>(Screen::Height())};
}

void UpdateScreenSize(uint32_t windowId, int fallbackWidth, int fallbackHeight) {
    // The fallback size counts only when the id finds no window; otherwise SDL's own figures
    // overwrite it.
    int width = fallbackWidth;
    int height = fallbackHeight;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GL_GetDrawableSize(window, &width, &height);
        // If the drawable reports no size, the window's size in points is used instead.
        if (width <= 0 || height <= 0) {
            SDL_GetWindowSize(window, &width, &height);
        }
    }
    // A size with a zero or negative side is ignored, and Screen keeps the one it had.
    if (width > 0 && height > 0) {
        Screen::SetSize(width, height);
    }
}

void QueuePointer(InputEvent::Kind kind, int button, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.button = button;
    e.hasPosition = true;
    e.position = position;
    Input::System().Queue(e);
}

void QueueKey(InputEvent::Kind kind, SDL_Keycode sym) {
    InputEvent e;
    e.kind = kind;
    e.key = ToKeyCode(sym);
    // Keys without a KeyCode stop here and never reach the queue.
    if (e.key != KeyCode::None) {
        Input::System().Queue(e);
    }
}

}  // namespace

void HandleSdlInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events; the finger events below handle those.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            const int button = ToButton(event.button.button);
            if (button < 0) {
                return;
            }
            QueuePointer(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown
                                                           : InputEvent::Kind::PointerUp,
                         button, ToPixels(event.button.windowID, event.button.x, event.button.y));
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            // The button is only a filler: applying a move reads the position and nothing else.
            QueuePointer(InputEvent::Kind::PointerMove, 0,
                         ToPixels(event.motion.windowID, event.motion.x, event.motion.y));
            return;
        case SDL_FINGERDOWN:
            // While one finger is followed, others are ignored. One of those is not taken over
            // when the first lifts; it has to touch down again.
            if (g_finger != kNoFinger) {
                return;
            }
            g_finger = event.tfinger.fingerId;
            QueuePointer(InputEvent::Kind::PointerDown, 0, FingerToPixels(event.tfinger.x, event.tfinger.y));
            return;
        case SDL_FINGERMOTION:
            // Other fingers' motion is dropped, or the pointer would jump between them.
            if (event.tfinger.fingerId == g_finger) {
                QueuePointer(InputEvent::Kind::PointerMove, 0,
                             FingerToPixels(event.tfinger.x, event.tfinger.y));
            }
            return;
        case SDL_FINGERUP:
            if (event.tfinger.fingerId == g_finger) {
                // Frees the slot so that the next touch can be followed. The release carries its
                // own position, so the pointer ends where the finger left.
                g_finger = kNoFinger;
                QueuePointer(InputEvent::Kind::PointerUp, 0,
                             FingerToPixels(event.tfinger.x, event.tfinger.y));
            }
            return;
        case SDL_KEYDOWN:
            // SDL marks auto-repeat with a non-zero value; only the real press is queued.
            if (event.key.repeat == 0) {
                QueueKey(InputEvent::Kind::KeyDown, event.key.keysym.sym);
            }
            return;
        case SDL_KEYUP:
            QueueKey(InputEvent::Kind::KeyUp, event.key.keysym.sym);
            return;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED comes for resizes made by the program as well as by the user, with the
            // new size in data1 and data2. SHOWN picks up the size of a window that appears
            // without a resize.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN) {
                UpdateScreenSize(event.window.windowID, event.window.data1, event.window.data2);
            }
            return;
        default:
            return;
    }
}

}  // namespace engine
