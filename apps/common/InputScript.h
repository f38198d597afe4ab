#pragma once
// The scripted input of fendrel-sim: plain text, one event a line, '#' starts a comment.
//
//   # frame  event  arguments (x, y are fractions of the screen, 0,0 bottom-left, 1,1 top-right)
//   30       down   0.50 0.20
//   31       move   0.62 0.20
//   90       up
//   120      key    P
//   200      tap    0.50 0.08      # down and up in the same frame
//   240      console Coins 500     # sets a debug-console variable
//   300      console Reset Game (Restart Required)   # runs a debug-console action
//
// Frames count from 0, the first frame of the run; the events of one frame apply in file order
// before that frame's input phase. A console line's name is the rest of the line; a last word that
// is a 32-bit integer is the value (a variable takes one, an action none).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DebugConsole;
}

namespace app {

struct ScriptedInput {
    enum class Kind { Down, Move, Up, Tap, Key, Console };
    int64_t frame = 0;
    Kind kind = Kind::Down;
    float x = 0;
    float y = 0;
    std::string key;  // the key, or the console entry's name
    std::optional<int32_t> value;
    int line = 0;
};

struct InputScript {
    std::vector<ScriptedInput> events;  // ordered by frame, file order within a frame

    // False with `error` naming the line on anything malformed.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);
    // Only a regular file of at most kMaxScriptBytes; anything else fails naming the path.
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    static constexpr size_t kMaxScriptBytes = size_t{16} << 20;

    // Hands the events of `frame` to the engine's input (and console lines to `console`), to be
    // seen in that frame. Call once per frame in order; `cursor` keeps the place between calls.
    // False with `error` naming the line when a console line of the frame names no entry of its
    // kind; then nothing of the frame is applied.
    bool Apply(int64_t frame, size_t& cursor, engine::DebugConsole& console, std::string& error) const;
};

}  // namespace app
