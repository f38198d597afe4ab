/*
 * Feeds the pool a slice of the charge-rate stat each frame through Add, which ignores it once the
 * pool is full.
 */
#include "game/Scripts/Game/EnergySystem/AircraftEnergy.h"

#include "engine/core/Time.h"
#include "game/Scripts/Game/StatSystem/Stat.h"

namespace fendrel {

void AircraftEnergy::Initialize(StatController&) {}

void AircraftEnergy::Update() {
    if (_chargeRate == nullptr) {
        return;
    }
    Add(EnergyEvent{{}, _chargeRate->CurrentValue() / 60.0f * engine::Time::TimeScale()});
}

}  // namespace fendrel
