#pragma once
// Wall-clock time (UTC) for dates that matter to the player, such as daily rewards. Game time
// never comes from here: it is the frame loop's virtual clock.

#include <chrono>

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

class SystemClock final : public IClock {
public:
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands still until told to move.
class FakeClock final : public IClock {
public:
    FakeClock() = default;
    explicit FakeClock(std::chrono::system_clock::time_point now) : _now(now) {}

    std::chrono::system_clock::time_point UtcNow() const override { return _now; }
    void Set(std::chrono::system_clock::time_point now) { _now = now; }
    void Advance(std::chrono::system_clock::duration by) { _now += by; }

private:
    std::chrono::system_clock::time_point _now{};
};

}  // namespace engine
