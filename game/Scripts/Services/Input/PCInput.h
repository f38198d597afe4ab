#pragma once
// The input service of desktops: the phone's service while the joystick is off-centre, the
// keyboard's "Horizontal" and "Vertical" axes (turned by the camera's heading) otherwise.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Services/Input/IInputService.h"

namespace fendrel {

class MobileInput;

class PCInput final : public IInputService {
public:
    static constexpr const char* HORIZONTAL_AXIS = "Horizontal";
    static constexpr const char* VERTICAL_AXIS = "Vertical";

    void Construct(MobileInput& mobileInputService);
    void Initialize(IInputService& mobileInputService, engine::Transform* mainCamera);

    bool Active() const override { return _active; }
    void SetActive(bool active) override { _active = active; }
    engine::Vector2 Axis() const override;

private:
    bool _active = true;
    IInputService* _mobileInputService = nullptr;
    engine::Ref<engine::Transform> _mainCamera;
};

}  // namespace fendrel
