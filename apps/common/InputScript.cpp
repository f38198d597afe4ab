#include "apps/common/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace app {

namespace {

bool ParseFraction(const std::string& text, float& out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < 0.0 || v > 1.0) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool KnownKey(const std::string& key) {
    if (key.size() == 1) {
        char c = key[0];
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    static const char* named[] = {"Space", "Escape", "Return", "Backspace", "Tab", "Left", "Right", "Up", "Down",
                                  "BackQuote", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
                                  "F12"};
    return std::find(std::begin(named), std::end(named), key) != std::end(named);
}

} // namespace

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    out.events.clear();
    std::istringstream lines{std::string(text)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = "input script line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        ScriptedInput e;
        e.line = lineNo;
        char* end = nullptr;
        errno = 0;
        long long frame = std::strtoll(w[0].c_str(), &end, 10);
        if (*end != '\0' || errno == ERANGE || frame < 0) {
            return fail("'" + w[0] + "' is not a frame number (0 or more)");
        }
        e.frame = frame;
        if (w.size() < 2) {
            return fail("an event is missing after the frame number");
        }
        const std::string& ev = w[1];
        size_t wantArgs = 0;
        if (ev == "down" || ev == "move" || ev == "tap") {
            e.kind = ev == "down" ? ScriptedInput::Kind::Down
                                  : ev == "move" ? ScriptedInput::Kind::Move : ScriptedInput::Kind::Tap;
            wantArgs = 2;
        } else if (ev == "up") {
            e.kind = ScriptedInput::Kind::Up;
        } else if (ev == "key") {
            e.kind = ScriptedInput::Kind::Key;
            wantArgs = 1;
        } else {
            return fail("unknown event '" + ev + "' (down, move, up, tap, key)");
        }
        if (w.size() - 2 != wantArgs) {
            return fail("'" + ev + "' takes " + std::to_string(wantArgs) + " argument(s), got " +
                        std::to_string(w.size() - 2));
        }
        if (wantArgs == 2) {
            if (!ParseFraction(w[2], e.x) || !ParseFraction(w[3], e.y)) {
                return fail("x and y must be fractions of the screen between 0 and 1");
            }
        } else if (wantArgs == 1) {
            e.key = w[2];
            if (!KnownKey(e.key)) {
                return fail("unknown key '" + e.key + "'");
            }
        }
        out.events.push_back(std::move(e));
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the input script '" + path + "'";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), out, error);
}

} // namespace app
