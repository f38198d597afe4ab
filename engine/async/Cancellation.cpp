/*
 * Cancels by setting a flag on a shared state and running the callbacks registered there. Tokens
 * and their source share that state, while registrations and linked sources hold it weakly, so
 * neither keeps it alive. A callback leaves the list when its registration is disposed, dropped or
 * assigned over. Nothing here locks, so calls on one state must not overlap across threads.
 */
#include "engine/async/Cancellation.h"

#include <algorithm>

namespace engine {
namespace detail {

void CancellationState::Cancel() {
    if (cancelled) {
        return;
    }
    // The flag goes up before any callback runs, so a nested Cancel returns at once and a callback
    // registering here runs immediately instead of joining the list.
    cancelled = true;
    // Callbacks may register or dispose others; run a snapshot.
    auto snapshot = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, callback] : snapshot) {
        callback();
    }
}

uint64_t CancellationState::Add(std::function<void()> callback) {
    uint64_t id = nextId++;
    callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationState::Remove(uint64_t id) {
    callbacks.erase(
        std::remove_if(callbacks.begin(), callbacks.end(), [id](const auto& p) { return p.first == id; }),
        callbacks.end());
}

}  // namespace detail

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        // With id 0 the moved-from object's destructor removes nothing.
        other._id = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (_id != 0) {
        if (auto state = _state.lock()) {
            state->Remove(_id);
        }
        _id = 0;
    }
    _state.reset();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) {
        return {};
    }
    if (_state->cancelled) {
        callback();
        return {};
    }
    uint64_t id = _state->Add(std::move(callback));
    return CancellationRegistration(_state, id);
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const CancellationToken& a,
                                                                         const CancellationToken& b) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source._state;
    auto link = [weak] {
        if (auto s = weak.lock()) {
            s->Cancel();
        }
    };
    // If a token is already cancelled, Register runs link at once and the source comes back
    // cancelled.
    source._links.push_back(a.Register(link));
    source._links.push_back(b.Register(link));
    return source;
}

}  // namespace engine
