#pragma once
// The aircraft's energy: refills itself every frame from its charge-rate stat, by a per-frame amount
// (the stat's value / 60 at time scale 1), so the refill follows the frame rate, not the clock.
#include "game/Scripts/Game/EnergySystem/EnergyBase.h"

namespace fendrel {

class Stat;
class StatController;

class AircraftEnergy final : public EnergyBase {
public:
    // Does nothing: the charge rate is not taken from the aircraft's stats.
    void Initialize(StatController& statController);

    // Scene data: the stat that refills the pool; none leaves it as it is.
    void SetChargeRate(const Stat* chargeRate) { _chargeRate = chargeRate; }

private:
    void Update() override;

    const Stat* _chargeRate = nullptr;
};

}  // namespace fendrel
