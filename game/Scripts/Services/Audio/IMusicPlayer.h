#pragma once

namespace fendrel {

// The music playlist. It starts on its own; Initialize is the start-up's hook and does nothing.
class IMusicPlayer {
public:
    virtual ~IMusicPlayer() = default;
    virtual void Initialize() = 0;
};

}  // namespace fendrel
