/*
 * Turns the overlapping trigger pairs of each step into enter and exit callbacks. The world fills
 * Next, Commit compares it with the pairs of the step before and queues the differences, and
 * Dispatch offers each event to side a, then side b. A callback may take a body out of the world,
 * which comes back in through Removed while the dispatch is still running; _cursor, _dispatching
 * and the started bits of each event then tell who has heard what. Events hold Refs and ids rather
 * than bodies, so one can outlast its colliders.
 */
#include "engine/physics/detail/TriggerTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletBody.h"

#include <algorithm>
#include <exception>

namespace engine::detail {

namespace {
constexpr uint8_t kSideA = 1;
constexpr uint8_t kSideB = 2;
constexpr uint8_t kBothSides = kSideA | kSideB;

bool PairLess(const TriggerPair& x, const TriggerPair& y) {
    return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}
}  // namespace

TriggerTracker::TriggerTracker() {
    _current.reserve(256);
    _next.reserve(256);
    _events.reserve(256);
}

void TriggerTracker::Queue(const TriggerPair& pair, bool enter, uint8_t sides) {
    _events.push_back({Ref<Collider>(pair.a->collider), Ref<Collider>(pair.b->collider), pair.idA, pair.idB,
                       enter, false, sides, 0});
}

// Exits are queued before enters. With current (1,2), (3,4) and next (1,2), (2,5), the first walk
// queues an exit for (3,4) and the second an enter for (2,5). Next must hold each pair once, as a
// repeat would be queued as another enter.
void TriggerTracker::Commit() {
    std::sort(_next.begin(), _next.end(), PairLess);
    // Both lists are sorted: one walk finds what ended, a second what began.
    for (size_t i = 0, j = 0; i < _current.size();) {
        if (j == _next.size() || PairLess(_current[i], _next[j])) {
            Queue(_current[i++], false, kBothSides);
        } else if (PairLess(_next[j], _current[i])) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    for (size_t i = 0, j = 0; j < _next.size();) {
        if (i == _current.size() || PairLess(_next[j], _current[i])) {
            Queue(_next[j++], true, kBothSides);
        } else if (PairLess(_current[i], _next[j])) {
            ++i;
        } else {
            ++i;
            ++j;
        }
    }
    // Swapping lets both lists keep their capacity for later steps.
    _current.swap(_next);
    _next.clear();
}

void TriggerTracker::Removed(const ColliderBody& body, bool notify) {
    if (!notify) {
        _current.erase(std::remove_if(_current.begin(), _current.end(),
                                      [&](const TriggerPair& p) { return p.a == &body || p.b == &body; }),
                       _current.end());
        // Events before the cursor are done, so during a dispatch the search starts at the one
        // being delivered.
        for (size_t k = _dispatching ? _cursor : _events.size(); k < _events.size(); ++k) {
            if (_events[k].idA == body.id || _events[k].idB == body.id) {
                _events[k].cancelled = true;
            }
        }
        return;
    }
    for (size_t p = 0; p < _current.size();) {
        // Copied, since the erase below removes this slot while the pair is still needed.
        const TriggerPair pair = _current[p];
        if (pair.a != &body && pair.b != &body) {
            ++p;
            continue;
        }
        _current.erase(_current.begin() + static_cast<std::ptrdiff_t>(p));
        // An enter still being delivered: only the sides that heard it will hear the exit.
        uint8_t sides = kBothSides;
        for (size_t k = _dispatching ? _cursor : _events.size(); k < _events.size(); ++k) {
            Event& e = _events[k];
            if (e.enter && !e.cancelled && e.idA == pair.idA && e.idB == pair.idB) {
                e.cancelled = true;
                sides = e.started;
                break;
            }
        }
        // Sides is 0 when neither side had heard the cancelled enter, so no exit follows. If only
        // a had, started is 1 and a alone gets the exit.
        if (sides != 0) {
            Queue(pair, false, sides);
        }
    }
    Dispatch();
}

void TriggerTracker::Dispatch() {
    if (_dispatching) {
        return;  // the running dispatch reaches what was just queued
    }
    _dispatching = true;
    // Goes by index and reads the size again on each pass, because callbacks can append events and
    // reallocate the list.
    for (_cursor = 0; _cursor < _events.size(); ++_cursor) {
        DeliverSide(_cursor, 0);
        DeliverSide(_cursor, 1);
    }
    _events.clear();
    _cursor = 0;
    _dispatching = false;
}

bool TriggerTracker::Deliverable(const Event& e) const {
    if (e.cancelled) {
        return false;
    }
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (a == nullptr || b == nullptr) {
        return false;
    }
    // An enter needs both colliders still in the world. An exit does not, since Removed queues
    // exits for a body that is leaving it.
    return !e.enter || (a->InWorld() && b->InWorld());
}

void TriggerTracker::DeliverSide(size_t index, int side) {
    const uint8_t bit = side == 0 ? kSideA : kSideB;
    {
        Event& e = _events[index];
        if (!(e.sides & bit) || !Deliverable(e)) {
            return;
        }
        // Set before the callbacks run, so a Removed call made from inside one counts this side as
        // having heard the enter.
        e.started |= bit;
    }
    Collider* self = side == 0 ? _events[index].a.Get() : _events[index].b.Get();
    GameObject& own = self->GetGameObject();
    SendTo(own, index, side);
    // The rigidbody's object hears about its child colliders too.
    if (Collider* again = side == 0 ? _events[index].a.Get() : _events[index].b.Get()) {
        if (Rigidbody* rb = again->AttachedRigidbody(); rb && &rb->GetGameObject() != &own) {
            SendTo(rb->GetGameObject(), index, side);
        }
    }
}

void TriggerTracker::SendTo(GameObject& go, size_t index, int side) {
    const auto& components = go.Components();
    for (size_t k = 0; k < components.size(); ++k) {
        // Callbacks may queue events (reallocating the list), deactivate or destroy either side.
        const Event& e = _events[index];
        if (!Deliverable(e) || !go.IsAlive() || !go.ActiveInHierarchy()) {
            return;
        }
        Component* c = components[k].get();
        if (!c->IsAlive()) {
            continue;
        }
        Collider& other = side == 0 ? *e.b.Get() : *e.a.Get();
        // Copied because e may dangle once the callback has queued events, and the catch block
        // still needs the value.
        const bool enter = e.enter;
        try {
            if (enter) {
                c->OnTriggerEnter(other);
            } else {
                c->OnTriggerExit(other);
            }
        } catch (const std::exception& ex) {
            Log::Error("{} of a component on '{}' threw: {}", enter ? "OnTriggerEnter" : "OnTriggerExit",
                       go.Name(), ex.what());
        }
    }
}

}  // namespace engine::detail
