#pragma once
// Cancellation sources and tokens. Cancelling a source runs the callbacks registered on its tokens
// (in registration order) and makes awaits that observe the token throw OperationCanceled.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class OperationCanceled final : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
struct CancellationState {
    bool cancelled = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    void Cancel();
    uint64_t Add(std::function<void()> callback);
    void Remove(uint64_t id);
};
}  // namespace detail

// Unregisters its callback when dropped.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration() { Dispose(); }
    void Dispose();

private:
    std::weak_ptr<detail::CancellationState> _state;
    uint64_t _id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) {
            throw OperationCanceled();
        }
    }
    // Runs at once if already cancelled.
    CancellationRegistration Register(std::function<void()> callback) const;

    const std::shared_ptr<detail::CancellationState>& State() const { return _state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // A source cancelled when any of the given tokens is (or by its own Cancel).
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a,
                                                           const CancellationToken& b = {});

    CancellationToken Token() const { return CancellationToken(_state); }
    void Cancel() { _state->Cancel(); }
    bool IsCancellationRequested() const { return _state->cancelled; }

private:
    std::shared_ptr<detail::CancellationState> _state;
    std::vector<CancellationRegistration> _links;
};

}  // namespace engine
