/*
 * Turns the text name of a key into its KeyCode, or nullopt when the name is unknown. A single
 * character is a letter or digit, a longer name starting with F is a function key, and the rest go
 * through a short table. Matching is case-sensitive, so "a" gives nullopt. The offsets rely on A
 * to Z, Alpha0 to Alpha9 and F1 to F12 each being consecutive in the enum.
 */
#include "engine/platform/input/KeyCode.h"

#include <string>

namespace engine {

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'A' && c <= 'Z') {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        }
        if (c >= '0' && c <= '9') {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        }
        return std::nullopt;
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            n = n * 10 + (c - '0');
        }
        // "F5" gives n = 5 and so F1 + 4.
        if (n >= 1 && n <= 12) {
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (n - 1));
        }
        return std::nullopt;
    }
    static const std::pair<std::string_view, KeyCode> named[] = {
        {"Space", KeyCode::Space},         {"Escape", KeyCode::Escape},    {"Return", KeyCode::Return},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},          {"BackQuote", KeyCode::BackQuote},
        {"Left", KeyCode::LeftArrow},      {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},
    };
    for (const auto& [n, key] : named) {
        if (n == name) {
            return key;
        }
    }
    return std::nullopt;
}

}  // namespace engine
