#pragma once
// Relays its object's trigger entries: `TriggerEnter` carries the collider that came in.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace fendrel {

class TriggerEnterListener final : public engine::Component {
public:
    engine::Event<engine::Collider&> TriggerEnter;

protected:
    void OnTriggerEnter(engine::Collider& other) override { TriggerEnter.Invoke(other); }
};

}  // namespace fendrel
