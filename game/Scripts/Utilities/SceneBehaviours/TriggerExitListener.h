#pragma once
// Relays its object's trigger exits: `TriggerExit` carries the collider that left.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace fendrel {

class TriggerExitListener final : public engine::Component {
public:
    engine::Event<engine::Collider&> TriggerExit;

protected:
    void OnTriggerExit(engine::Collider& other) override { TriggerExit.Invoke(other); }
};

}  // namespace fendrel
