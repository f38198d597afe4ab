/*
 * Lets callers spend, refill and resize a pool without knowing its type, and lets listeners
 * receive the pool together with the change.
 */
#pragma once
#include "engine/core/Event.h"
#include "game/Scripts/Game/EnergySystem/EnergyEvent.h"

namespace fendrel {

// An energy pool that can be spent, refilled and resized.
class IEnergy {
public:
    using EnergyChanged = engine::Event<IEnergy&, const EnergyEvent&>;

    virtual ~IEnergy() = default;

    virtual EnergyChanged& OnEnergyChanged() = 0;
    virtual float InitialEnergy() const = 0;
    virtual float CurrentEnergy() const = 0;
    virtual float CurrentEnergyPercentage() const = 0;
    virtual void Spend(const EnergyEvent& energyEvent) = 0;
    virtual void Add(const EnergyEvent& energyEvent) = 0;
    // With `adjustCurrentEnergy` the amount held moves along with the new maximum.
    virtual void UpdateInitialEnergy(float initialEnergy, bool adjustCurrentEnergy) = 0;
};

}  // namespace fendrel
