/*
 * Turns a text script into a list of events sorted by frame and replays them into the engine's
 * input and debug console as the run advances. Load reads the file under a size limit and passes
 * the text to Parse, which stops at the first malformed line. Apply then walks the sorted list
 * with a cursor owned by the caller, so the script itself stays unchanged during a run. Key names
 * are resolved while parsing, but console names only when their frame comes, against the entries
 * the console has at that moment.
 */
#include "apps/common/InputScript.h"

#include "engine/core/Log.h"
#include "engine/platform/console/DebugConsole.h"
#include "engine/platform/input/Input.h"
#include "engine/platform/input/KeyCode.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace {

// Accepts the text only if strtod consumes all of it and the result lies in 0 to 1, both ends
// included. `out` is written on success only.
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

// Keeping OutOfRange apart from NotANumber lets a console line reject a value that is too big
// instead of taking it as the last word of the name.
enum class IntWord { NotANumber, InRange, OutOfRange };

// Whether `text` is a whole decimal number, and whether it fits 32 bits.
IntWord ParseInt32(const std::string& text, int32_t& out) {
    // Counts the sign, so that a lone "-" (size 1, digits 1) and an empty text (size 0, digits 0)
    // both fail the size test below.
    const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos) {
        return IntWord::NotANumber;
    }
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // ERANGE catches what does not fit 64 bits, the comparisons what fits 64 but not 32:
    // 3000000000 parses well and is refused here.
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
        return IntWord::OutOfRange;
    }
    out = static_cast<int32_t>(v);
    return IntWord::InRange;
}

std::string ConsoleLineName(const ScriptedInput& e) {
    return "input script line " + std::to_string(e.line) + ": console '" + e.key + "'";
}

// Why the console cannot take the line now, or empty when it can.
std::string ConsoleMismatch(const ScriptedInput& e, const engine::DebugConsole& console) {
    // Actions are looked up first, so a name that is both an action and a variable is treated as
    // an action. Apply relies on this check when it picks SetInt or InvokeAction by the presence
    // of a value alone.
    if (console.HasAction(e.key)) {
        return e.value ? ConsoleLineName(e) + " is an action and takes no value" : std::string();
    }
    if (console.HasInt(e.key)) {
        return e.value ? std::string() : ConsoleLineName(e) + " is a variable and needs a value";
    }
    return ConsoleLineName(e) + " names no action or variable of the console";
}

}  // namespace

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    // Earlier events are dropped at once. After a failure `out` holds the lines before the bad
    // one, not yet sorted, so it should be used only when Parse returns true.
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
        // Splitting on whitespace also drops the '\r' of Windows line endings, which Load keeps
        // because it opens the file in binary mode.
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
        // w[0] has at least one character, so reaching the terminator means that the whole word
        // was a number.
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
            e.kind = ev == "down"   ? ScriptedInput::Kind::Down
                     : ev == "move" ? ScriptedInput::Kind::Move
                                    : ScriptedInput::Kind::Tap;
            wantArgs = 2;
        } else if (ev == "up") {
            e.kind = ScriptedInput::Kind::Up;
        } else if (ev == "key") {
            e.kind = ScriptedInput::Kind::Key;
            wantArgs = 1;
        } else if (ev == "console") {
            e.kind = ScriptedInput::Kind::Console;
            size_t nameEnd = w.size();
            int32_t value = 0;
            // Looks for a value only if a word follows "console". In "240 console Coins 500" w has
            // 4 words, so the last one becomes the value and nameEnd drops to 3, leaving "Coins".
            // In "240 console 500" the number is taken as the value, the name ends up empty and
            // the line fails below.
            if (nameEnd > 2) {
                switch (ParseInt32(w.back(), value)) {
                    case IntWord::InRange:
                        e.value = value;
                        --nameEnd;
                        break;
                    case IntWord::OutOfRange:
                        return fail("the console value '" + w.back() + "' is not a 32-bit integer");
                    case IntWord::NotANumber:
                        break;
                }
            }
            for (size_t i = 2; i < nameEnd; ++i) {
                // Words are joined by one space each, so extra spaces or tabs inside a name in the
                // script make no difference.
                e.key += (i > 2 ? " " : "") + w[i];
            }
            if (e.key.empty()) {
                return fail("'console' needs the name of an action or variable");
            }
            out.events.push_back(std::move(e));
            // Console lines have a free number of words and must skip the argument count below.
            continue;
        } else {
            return fail("unknown event '" + ev + "' (down, move, up, tap, key, console)");
        }
        // w has at least 2 words here, so the unsigned subtraction cannot wrap.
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
            // Apply dereferences the result of the same lookup without a test, so an unknown name
            // must be stopped here.
            if (!engine::KeyCodeFromName(e.key)) {
                return fail("unknown key '" + e.key + "'");
            }
        }
        out.events.push_back(std::move(e));
    }
    // The script may list frames in any order, but Apply needs them ascending. The sort has to be
    // stable, because events of one frame run in file order: a "down" before an "up" must stay so.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    return true;
}

bool InputScript::Apply(int64_t frame, size_t& cursor, engine::DebugConsole& console,
                        std::string& error) const {
    using engine::Input;
    // The whole frame is checked first, so that a bad line runs nothing of its frame.
    for (size_t i = cursor; i < events.size() && events[i].frame <= frame; ++i) {
        if (events[i].kind == ScriptedInput::Kind::Console) {
            if (std::string why = ConsoleMismatch(events[i], console); !why.empty()) {
                error = std::move(why);
                return false;
            }
        }
    }
    // The test is "up to this frame", not "equal to it", so events of a frame that was passed over
    // still run at the next call.
    while (cursor < events.size() && events[cursor].frame <= frame) {
        const ScriptedInput& e = events[cursor++];
        const engine::Vector2 at{e.x, e.y};
        switch (e.kind) {
            case ScriptedInput::Kind::Down:
                Input::InjectPointerDownNormalized(at);
                break;
            case ScriptedInput::Kind::Move:
                Input::InjectPointerMoveNormalized(at);
                break;
            case ScriptedInput::Kind::Up:
                Input::InjectPointerUp();
                break;
            case ScriptedInput::Kind::Tap:
                Input::InjectTapNormalized(at);
                break;
            case ScriptedInput::Kind::Key:
                Input::InjectKeyPress(*engine::KeyCodeFromName(e.key));
                break;
            case ScriptedInput::Kind::Console:
                if (e.value) {
                    engine::Log::Info("Input script line {}: console '{}' set to {}", e.line, e.key,
                                      *e.value);
                    console.SetInt(e.key, *e.value);
                } else {
                    engine::Log::Info("Input script line {}: console '{}' run", e.line, e.key);
                    console.InvokeAction(e.key);
                }
                break;
        }
    }
    return true;
}

bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
    // A device or FIFO (/dev/zero) would be read for ever, and a folder reads as empty.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // A missing path is let through, so that the failed open below reports it. The error_code
    // overload keeps a failing status query from throwing.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = "the input script '" + path + "' is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the input script '" + path + "'";
        return false;
    }
    std::string text;
    char chunk[65536];
    // The last chunk is usually short: read() then fails, yet gcount() is above 0 and its bytes
    // are still appended. The next read gives 0 and ends the loop. Reading stops once the limit is
    // passed, so at most one chunk too many is held in memory.
    while (text.size() <= kMaxScriptBytes && in.read(chunk, sizeof chunk).gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (text.size() > kMaxScriptBytes) {
        error = "the input script '" + path + "' is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                " MiB";
        return false;
    }
    // Reaching the end of the file sets the fail bit as well, so only bad() tells a real read
    // error apart.
    if (in.bad()) {
        error = "cannot read the input script '" + path + "'";
        return false;
    }
    return Parse(text, out, error);
}

}  // namespace app
