/*
 * Keeps an amount between empty and a maximum and raises the change event after each accepted
 * change. Add on a full pool and Spend on an empty one return early and raise nothing.
 */
#include "game/Scripts/Game/EnergySystem/EnergyBase.h"

namespace fendrel {

void EnergyBase::Awake() {
    _currentEnergy = _initialEnergy;
}

float EnergyBase::CurrentEnergyPercentage() const {
    // A pool made with no energy would divide by zero.
    return _initialEnergy > 0.0f ? _currentEnergy / _initialEnergy : 0.0f;
}

void EnergyBase::Add(const EnergyEvent& energyEvent) {
    if (_currentEnergy >= _initialEnergy) {
        return;
    }
    const float raised = _currentEnergy + energyEvent.Value;
    _currentEnergy = raised < _initialEnergy ? raised : _initialEnergy;
    _onEnergyChanged.Invoke(*this, energyEvent);
}

void EnergyBase::Spend(const EnergyEvent& energyEvent) {
    if (_currentEnergy < EmptyThreshold) {
        return;
    }
    _currentEnergy -= energyEvent.Value;
    // Snaps a leftover under the threshold to zero, which also covers spending more than the pool
    // holds.
    if (_currentEnergy < EmptyThreshold) {
        _currentEnergy = 0.0f;
    } else if (_currentEnergy > _initialEnergy) {
        // Spending a negative value raises the pool, so the maximum is enforced here too.
        _currentEnergy = _initialEnergy;
    }
    _onEnergyChanged.Invoke(*this, energyEvent);
}

void EnergyBase::UpdateCurrentEnergy(float value) {
    _currentEnergy = value;
    _onEnergyChanged.Invoke(*this, EnergyEvent{{}, value});
}

void EnergyBase::UpdateInitialEnergy(float initialEnergy, bool adjustCurrentEnergy) {
    if (initialEnergy <= 0.0f) {
        return;
    }
    const float oldInitial = _initialEnergy;
    const float difference = initialEnergy - oldInitial;
    _initialEnergy = initialEnergy;
    if (adjustCurrentEnergy) {
        // Shrinking keeps the fill ratio and growing adds the difference: 50 of 100 becomes 25 of
        // 50, but 100 of 150.
        _currentEnergy =
            difference < 0.0f ? _currentEnergy / oldInitial * initialEnergy : _currentEnergy + difference;
    }
    _onEnergyChanged.Invoke(*this, EnergyEvent{{}, initialEnergy});
}

}  // namespace fendrel
