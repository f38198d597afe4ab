#pragma once
// Services the scenes need whose real implementations the game does not have yet: the following
// camera (nothing to follow) and the input service (no steering). Each answers as an empty scene
// would, so that the game flow runs end to end. A scene binds the real service in its place once it
// exists.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/Cameras/IFollowingCamera.h"
#include "game/Scripts/Services/Input/IInputService.h"

namespace content {

class StandInFollowingCamera final : public engine::Component, public fendrel::IFollowingCamera {
public:
    void RemoveTarget() override {}
};

class StandInInputService final : public engine::Component, public fendrel::IInputService {
public:
    bool Active() const override { return _active; }
    void SetActive(bool active) override { _active = active; }
    engine::Vector2 Axis() const override { return {}; }

private:
    bool _active = true;
};

}  // namespace content
