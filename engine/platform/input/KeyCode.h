#pragma once
// Keys by what they type on the user's layout (the P key is P whatever its position).
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    BackQuote,
    Minus,
    Equals,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// The key a script or a setting names: "A".."Z", "0".."9", "Space", "Escape", "Return",
// "Backspace", "Tab", "BackQuote", "Left", "Right", "Up", "Down", "F1".."F12".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
