#pragma once
// The scripted input of fendrel-sim: plain text, one event a line, '#' starts a comment.
//
//   # frame  event  arguments (x, y are fractions of the screen, 0,0 bottom-left, 1,1 top-right)
//   30       down   0.50 0.20
//   31       move   0.62 0.20
//   90       up
//   120      key    P
//   200      tap    0.50 0.08      # down and up in the same frame
//
// Frames count from 0, the first frame of the run; the events of one frame apply in file order
// before that frame's input phase.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptedInput {
    enum class Kind { Down, Move, Up, Tap, Key };
    int64_t frame = 0;
    Kind kind = Kind::Down;
    float x = 0;
    float y = 0;
    std::string key;
    int line = 0;
};

struct InputScript {
    std::vector<ScriptedInput> events;  // ordered by frame, file order within a frame

    // False with `error` naming the line on anything malformed.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);
    // Only a regular file of at most kMaxScriptBytes; anything else fails naming the path.
    static bool Load(const std::string& path, InputScript& out, std::string& error);
    static constexpr size_t kMaxScriptBytes = size_t{16} << 20;

    // Hands the events of `frame` to the engine's input, to be seen in that frame. Call once per
    // frame in order; `cursor` keeps the place between calls.
    void Apply(int64_t frame, size_t& cursor) const;
};

}  // namespace app
