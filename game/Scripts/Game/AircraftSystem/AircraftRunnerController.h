#pragma once
// Leans the aircraft's visual child into the steering and shakes it with smooth noise, every frame.
// Purely visual: the player's body is moved by the player controller.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace fendrel {

class AircraftControlSettings;

class AircraftRunnerController final : public engine::Component {
public:
    void Initialize() {}
    void Input(engine::Vector2 input) { _input = input; }
    engine::Vector2 CurrentInput() const { return _input; }
    engine::Quaternion CurrentRotation() const { return _currentRotation; }
    engine::Quaternion InputRotation() const { return _inputRotation; }

    // Template data.
    void SetRoot(engine::Transform* root) { _root = root; }
    void SetSettings(const AircraftControlSettings* settings) { _settings = settings; }
    engine::Transform* Root() const { return _root.Get(); }

    // One frame of lean and turbulence at game time t.
    void Step(float dt, float t);

private:
    friend class Aircraft;

    void Update() override;

    engine::Ref<engine::Transform> _root;
    const AircraftControlSettings* _settings = nullptr;
    engine::Vector2 _input;
    engine::Vector3 _turbulencePosition;
    engine::Vector3 _turbulenceRotation;
    engine::Quaternion _inputRotation = engine::Quaternion::Identity();
    engine::Quaternion _currentRotation = engine::Quaternion::Identity();
};

}  // namespace fendrel
