#pragma once
// Event<Args...>: a synchronous multicast. Invoke calls the handlers in subscription order.
//
// Dispatch rules, for handlers that change the list while it runs:
// - a handler subscribed during a dispatch is not called by that dispatch (it sees the next one);
// - a handler unsubscribed during a dispatch is not called afterwards, even by the dispatch that
//   was already running when it was removed (each handler carries an alive flag that Invoke checks
//   right before calling it);
// - Invoke may be re-entered from a handler; the nested dispatch follows the same rules;
// - the event may be destroyed by one of its handlers: the running dispatch ends safely.
// Invoke does not allocate: handlers live in stable slots, and removals made during a dispatch are
// swept after the outermost one ends.
//
// Subscribe returns a Subscription: a movable RAII token; dropping or resetting it unsubscribes,
// and it is safe to drop after the event itself is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    // True when the handler was subscribed (and now is not).
    virtual bool Remove(uint64_t id) = 0;
    virtual bool Contains(uint64_t id) const = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _core = std::move(other._core);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    // True while the handler is subscribed to a living event.
    bool Active() const {
        auto core = _core.lock();
        return core && core->Contains(_id);
    }
    void Unsubscribe() {
        if (auto core = _core.lock()) {
            core->Remove(_id);
        }
        _core.reset();
        _id = 0;
    }

private:
    template <class... Args>
    friend class Event;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : _core(std::move(core)), _id(id) {}

    std::weak_ptr<detail::EventCoreBase> _core;
    uint64_t _id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            _core = std::move(other._core);
        }
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // A dispatch still running (the event destroyed by a handler) calls no further handler.
    ~Event() { Clear(); }

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!_core) {
            _core = std::make_shared<Core>();
        }
        const uint64_t id = _core->nextId++;
        _core->slots.push_back(std::make_unique<Slot>(Slot{std::move(handler), id, true}));
        ++_core->alive;
        return Subscription(_core, id);
    }

    // True when the subscription belonged to this event and was still active.
    bool Unsubscribe(Subscription& subscription) {
        if (!_core || subscription._core.lock() != _core) {
            return false;
        }
        const bool removed = _core->Remove(subscription._id);
        subscription._core.reset();
        subscription._id = 0;
        return removed;
    }

    void Invoke(Args... args) {
        if (!_core || _core->alive == 0) {
            return;
        }
        std::shared_ptr<Core> core = _core;  // a handler may destroy the event
        DispatchScope scope(*core);
        const size_t count = core->slots.size();
        for (size_t i = 0; i < count; ++i) {
            Slot* slot = core->slots[i].get();
            if (slot->alive) {
                slot->handler(args...);
            }
        }
    }

    size_t HandlerCount() const { return _core ? _core->alive : 0; }

    void Clear() {
        if (!_core) {
            return;
        }
        for (auto& slot : _core->slots) {
            slot->alive = false;
        }
        _core->alive = 0;
        _core->Sweep();
    }

private:
    struct Slot {
        Handler handler;
        uint64_t id = 0;
        bool alive = true;
    };

    struct Core final : detail::EventCoreBase {
        std::vector<std::unique_ptr<Slot>> slots;
        uint64_t nextId = 1;
        size_t alive = 0;
        int dispatching = 0;
        bool dirty = false;

        bool Remove(uint64_t id) override {
            for (auto& slot : slots) {
                if (slot->id == id && slot->alive) {
                    slot->alive = false;
                    --alive;
                    Sweep();
                    return true;
                }
            }
            return false;
        }
        bool Contains(uint64_t id) const override {
            for (const auto& slot : slots) {
                if (slot->id == id) {
                    return slot->alive;
                }
            }
            return false;
        }
        // Dead slots stay in place while a dispatch walks the list (it indexes by position). They are
        // freed only once the list is whole again: a handler's captures may unsubscribe on destruction.
        void Sweep() {
            if (dispatching > 0) {
                dirty = true;
                return;
            }
            std::vector<std::unique_ptr<Slot>> dead;
            size_t kept = 0;
            for (size_t i = 0; i < slots.size(); ++i) {
                if (slots[i]->alive) {
                    if (kept != i) {
                        slots[kept] = std::move(slots[i]);
                    }
                    ++kept;
                } else {
                    dead.push_back(std::move(slots[i]));
                }
            }
            slots.resize(kept);
            dirty = false;
        }
    };

    struct DispatchScope {
        Core& core;
        explicit DispatchScope(Core& c) : core(c) { ++core.dispatching; }
        ~DispatchScope() {
            if (--core.dispatching == 0 && core.dirty) {
                core.Sweep();
            }
        }
    };

    std::shared_ptr<Core> _core;  // made on the first Subscribe
};

}  // namespace engine
