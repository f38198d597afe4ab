#pragma once
// Task<T>: awaitable work on the main thread. A task is eager: calling a task function runs it
// synchronously up to its first suspension. Continuations of delays, frames and completion sources
// resume in the engine's tasks phase; awaiting a finished task continues inline.
//
// Dropping a Task that has not finished lets it run on (fire and forget); Forget() says so
// explicitly. An exception that nobody awaits is logged, except OperationCanceled, which ends a
// task quietly. Tie continuations to an owner by passing its DestroyCancellationToken().
#include "engine/async/Cancellation.h"
#include "engine/async/FrameAllocator.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

template <class T = void>
class Task;

namespace detail {

void ReportDetachedTaskError(std::exception_ptr error);

struct TaskPromiseBase {
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool observed = false;  // someone read the outcome: a failure is theirs to report

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            TaskPromiseBase& p = h.promise();
            if (p.continuation) {
                return p.continuation;
            }
            if (p.detached) {
                if (p.error) {
                    ReportDetachedTaskError(p.error);
                }
                h.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _handle(h) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Drop();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Drop(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool IsCompleted() const { return !_handle || _handle.done(); }
    bool IsFaulted() const { return _handle && _handle.done() && _handle.promise().error; }
    bool IsCanceled() const {
        if (!IsFaulted()) {
            return false;
        }
        try {
            std::rethrow_exception(_handle.promise().error);
        } catch (const OperationCanceled&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    // The result of a completed task; rethrows its exception.
    decltype(auto) Result() const {
        _handle.promise().observed = true;
        if (_handle.promise().error) {
            std::rethrow_exception(_handle.promise().error);
        }
        if constexpr (!std::is_void_v<T>) {
            return *_handle.promise().value;
        }
    }

    // Lets the task run on by itself; a failure other than cancellation is logged.
    void Forget() { Drop(); }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept {
            handle.promise().continuation = awaiting;
        }
        T await_resume() const {
            handle.promise().observed = true;
            if (handle.promise().error) {
                std::rethrow_exception(handle.promise().error);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*handle.promise().value);
            }
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_handle}; }

private:
    void Drop() {
        if (!_handle) {
            return;
        }
        if (_handle.done()) {
            // Finished and nobody looked at the result: still report a real failure.
            if (_handle.promise().error && !_handle.promise().observed) {
                detail::ReportDetachedTaskError(_handle.promise().error);
            }
            _handle.destroy();
        } else {
            _handle.promise().detached = true;
        }
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

enum class TimeKind : uint8_t { Scaled, Unscaled, Realtime };

namespace detail {
enum class TaskWaitKind : uint8_t { Frames, Time, Predicate, Signal };

// The scheduler's view of one suspended await.
struct TaskWaiter {
    std::coroutine_handle<> handle;
    TaskWaitKind kind = TaskWaitKind::Frames;
    TimeKind timeKind = TimeKind::Scaled;
    double wakeAt = 0;
    uint64_t earliestFrame = 0;
    const std::function<bool()>* predicate = nullptr;
    bool signalled = false;
    bool cancelled = false;
    uint64_t id = 0;
};

// Registers a waiter; returns its id. The scheduler resumes it in the tasks phase.
uint64_t RegisterTaskWait(const TaskWaiter& waiter, const CancellationToken& token);
void UnregisterTaskWait(uint64_t id);
bool TaskWaitCancelled(uint64_t id);
void SignalTaskWait(uint64_t id);

// Base of the awaitables below: unregisters on destruction (a frame destroyed while waiting).
struct TaskWaitAwaiter {
    TaskWaiter waiter;
    CancellationToken token;
    uint64_t id = 0;
    bool cancelledOnResume = false;

    TaskWaitAwaiter() = default;
    TaskWaitAwaiter(TaskWaitAwaiter&& o) noexcept
        : waiter(o.waiter),
          token(std::move(o.token)),
          id(std::exchange(o.id, 0)),
          cancelledOnResume(o.cancelledOnResume) {}
    ~TaskWaitAwaiter() {
        if (id != 0) {
            UnregisterTaskWait(id);
        }
    }
    bool await_ready() const noexcept { return token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> h) {
        waiter.handle = h;
        id = RegisterTaskWait(waiter, token);
    }
    void await_resume() {
        bool cancelled = token.IsCancellationRequested() || (id != 0 && TaskWaitCancelled(id));
        if (id != 0) {
            UnregisterTaskWait(id);
            id = 0;
        }
        if (cancelled) {
            throw OperationCanceled();
        }
    }
};

// WaitUntil's awaitable carries its predicate itself, so no coroutine frame copies it. Note for
// callers: g++ 12 may destroy a temporary that owns resources (a lambda capturing a shared_ptr
// turned into std::function) twice when it is made inside a co_await expression; build such an
// awaitable in a named variable first, then co_await it.
struct PredicateAwaiter : TaskWaitAwaiter {
    std::function<bool()> predicate;
    void await_suspend(std::coroutine_handle<> h) {
        waiter.predicate = &predicate;  // the awaiter no longer moves once suspended
        TaskWaitAwaiter::await_suspend(h);
    }
};
}  // namespace detail

namespace Tasks {

// Waits the given milliseconds of the chosen time; resumes no earlier than the next frame.
detail::TaskWaitAwaiter Delay(int milliseconds, TimeKind kind = TimeKind::Scaled,
                              CancellationToken token = {});
detail::TaskWaitAwaiter DelaySeconds(float seconds, TimeKind kind = TimeKind::Scaled,
                                     CancellationToken token = {});
// Resumes in the next frame's tasks phase.
detail::TaskWaitAwaiter NextFrame(CancellationToken token = {});
detail::TaskWaitAwaiter Yield(CancellationToken token = {});
// Resumes in the first tasks phase in which the predicate holds (tested from the next frame on).
detail::PredicateAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
// Completes when every task has; rethrows the first failure after all have ended.
Task<> WhenAll(std::vector<Task<>> tasks);

}  // namespace Tasks

// A task completed from outside (a load finishing, a callback arriving). The awaiting side resumes
// in the tasks phase; a source completed before it is awaited continues inline.
template <class T = void>
class TaskCompletionSource {
    struct State {
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<uint64_t> waitIds;
    };

public:
    TaskCompletionSource() : _state(std::make_shared<State>()) {}

    bool IsCompleted() const { return _state->done; }

    template <class... U>
    bool TrySetResult(U&&... value) {
        if (_state->done) {
            return false;
        }
        if constexpr (std::is_void_v<T>) {
            _state->value.emplace(true);
        } else {
            _state->value.emplace(std::forward<U>(value)...);
        }
        Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->done) {
            return false;
        }
        _state->error = std::move(error);
        Complete();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

    Task<T> GetTask() const { return Await(_state); }

private:
    static Task<T> Await(std::shared_ptr<State> state) {
        if (!state->done) {
            detail::TaskWaitAwaiter awaiter;
            awaiter.waiter.kind = detail::TaskWaitKind::Signal;
            struct Registering {
                detail::TaskWaitAwaiter& a;
                State& s;
                bool await_ready() const noexcept { return false; }
                void await_suspend(std::coroutine_handle<> h) {
                    a.await_suspend(h);
                    s.waitIds.push_back(a.id);
                }
                void await_resume() { a.await_resume(); }
            };
            co_await Registering{awaiter, *state};
        }
        if (state->error) {
            std::rethrow_exception(state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            co_return std::move(*state->value);
        }
    }
    void Complete() {
        _state->done = true;
        for (uint64_t id : _state->waitIds) {
            detail::SignalTaskWait(id);
        }
        _state->waitIds.clear();
    }
    std::shared_ptr<State> _state;
};

}  // namespace engine
