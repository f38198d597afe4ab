#pragma once
// An energy pool any unit may carry. It starts full; nothing is saved. The event runs inside the
// changing call.
#include "engine/core/Component.h"
#include "game/Scripts/Game/EnergySystem/IEnergy.h"

namespace fendrel {

class EnergyBase : public engine::Component, public IEnergy {
public:
    // Below this a pool counts as empty.
    static constexpr float EmptyThreshold = 0.001f;

    EnergyChanged& OnEnergyChanged() override { return _onEnergyChanged; }
    float InitialEnergy() const override { return _initialEnergy; }
    float CurrentEnergy() const override { return _currentEnergy; }
    float CurrentEnergyPercentage() const override;
    void Spend(const EnergyEvent& energyEvent) override;
    void Add(const EnergyEvent& energyEvent) override;
    void UpdateInitialEnergy(float initialEnergy, bool adjustCurrentEnergy) override;
    // Not clamped.
    void UpdateCurrentEnergy(float value);

    // Scene data: the maximum the pool starts at.
    void SetInitialEnergyField(float initialEnergy) { _initialEnergy = _currentEnergy = initialEnergy; }

protected:
    void Awake() override;

private:
    float _initialEnergy = 100.0f;
    float _currentEnergy = 100.0f;
    EnergyChanged _onEnergyChanged;
};

}  // namespace fendrel
