#pragma once
// An object sensed by the avoidance manager while it is enabled. It takes the direction it is
// handed and does nothing with it: nothing steers by it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Game/AvoidanceSystem/AvoidanceManager.h"

namespace fendrel {

class AvoidBehaviour final : public engine::Component, public IAvoidable {
public:
    // Scene data.
    void SetAvoidanceManager(AvoidanceManager* manager) { _avoidanceManager = manager; }

    float MinDistance() const override { return _minDistance; }
    float MaxDistance() const override { return _maxDistance; }
    engine::Vector3 Position() const override;
    engine::Quaternion Rotation() const override;
    void SetAvoidance(engine::Vector3 avoidance) override;

    // What the last batch handed it (for tests and tooling).
    engine::Vector3 LastAvoidance() const { return _lastAvoidance; }
    int AvoidanceCount() const { return _avoidanceCount; }

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<AvoidanceManager> _avoidanceManager;
    float _minDistance = 0;
    float _maxDistance = 0;
    engine::Vector3 _lastAvoidance;
    int _avoidanceCount = 0;
};

}  // namespace fendrel
