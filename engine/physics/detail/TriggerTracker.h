#pragma once
// Internal: trigger pairs from one fixed step to the next and the buffered delivery of their enter
// and exit events (see Collider.h for the rules the world applies before a pair gets here).
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine::detail {

struct ColliderBody;

struct TriggerPair {
    uint64_t idA, idB;  // idA < idB
    ColliderBody* a;
    ColliderBody* b;
};

class TriggerTracker {
public:
    TriggerTracker();

    // The world fills this with the pairs overlapping now, then calls Commit.
    std::vector<TriggerPair>& Next() { return _next; }
    // Queues exits for pairs that ended and enters for new ones, then makes Next the current set.
    void Commit();
    // Delivers queued events; events queued by callbacks are delivered in the same call.
    void Dispatch();
    // The body left the world: its pairs end now, their exits delivered at once (or after the
    // running callback). Without notify the pairs and the body's queued events are just dropped.
    void Removed(const ColliderBody& body, bool notify);

    size_t PairCount() const { return _current.size(); }

private:
    struct Event {
        Ref<Collider> a, b;
        uint64_t idA, idB;
        bool enter;
        bool cancelled;
        uint8_t sides;    // which sides hear it: 1 a's, 2 b's
        uint8_t started;  // sides whose delivery began
    };

    void Queue(const TriggerPair& pair, bool enter, uint8_t sides);
    void DeliverSide(size_t index, int side);
    void SendTo(GameObject& go, size_t index, int side);
    bool Deliverable(const Event& e) const;

    std::vector<TriggerPair> _current;  // sorted by (idA, idB)
    std::vector<TriggerPair> _next;
    std::vector<Event> _events;
    size_t _cursor = 0;
    bool _dispatching = false;
};

}  // namespace engine::detail
