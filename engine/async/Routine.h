#pragma once
// Routines: per-frame coroutines owned by a component (see Component::StartRoutine).
//
//   Routine Blink() {
//       while (true) { Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//
// The first step runs inside StartRoutine. Awaitables: NextFrame, WaitForSeconds (scaled time),
// WaitForSecondsRealtime, WaitForFixedUpdate, WaitUntil / WaitWhile (tested once per frame), and
// another Routine (runs nested; the caller resumes when it ends). A routine dies with its owner's
// deactivation or destruction; an exception ends it with an error in the log.
#include "engine/async/FrameAllocator.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class RoutineWait : uint8_t { None, NextFrame, ScaledTime, RealTime, FixedUpdate, Predicate };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeFrame(frame, size);
        }

        std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
        uint32_t entry = UINT32_MAX;           // scheduler entry of the chain this frame runs in
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it nested in the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
        }
    };
    NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter{_handle}; }

private:
    explicit Routine(Handle h) : _handle(h) {}
    void Destroy() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

// Identifies a started routine; empty once it ended or was stopped.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool Empty() const { return index == UINT32_MAX; }
    explicit operator bool() const { return !Empty(); }
};

namespace detail {
// Records what the innermost frame of a routine chain waits for.
void SuspendRoutine(Routine::Handle h, RoutineWait wait, double seconds,
                    const std::function<bool()>* predicate, bool expected);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWait::NextFrame, 0, nullptr, true);
    }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWait::ScaledTime, seconds, nullptr, true);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWait::RealTime, seconds, nullptr, true);
    }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWait::FixedUpdate, 0, nullptr, true);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which the predicate holds (tested first on the next frame).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWait::Predicate, 0, &predicate, true);
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendRoutine(h, RoutineWait::Predicate, 0, &predicate, false);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
