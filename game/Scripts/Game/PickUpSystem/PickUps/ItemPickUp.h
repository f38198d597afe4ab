#pragma once
#include "game/Scripts/Game/PickUpSystem/PickUp.h"

namespace fendrel {

// A pick-up that only reports its collection, optionally as an objective of the level.
class ItemPickUp final : public PickUp {
public:
    bool IsObjective() const { return _isObjective; }
    // Scene data.
    void SetIsObjective(bool isObjective) { _isObjective = isObjective; }

protected:
    void Collected(Player&) override {}

private:
    bool _isObjective = false;
};

}  // namespace fendrel
