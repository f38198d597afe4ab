/*
 * Forwards the shoot button's event to the handler's own listeners, reads steering from the
 * platform's axes and passes a lock on to the buttons.
 */
#include "game/Scripts/Game/AircraftSystem/InputControls/InputHandler.h"

#include "engine/platform/input/Input.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/ShootInput.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/SkillInput.h"

namespace fendrel {

void InputHandler::Construct(ISaveLoadService& saveLoadService) {
    _saveLoadService = &saveLoadService;
}

void InputHandler::Awake() {
    if (_shootInput) {
        // The callback captures this, so the subscription is kept in _shoot and dropped in
        // OnDestroy.
        _shoot = _shootInput->OnShoot.Subscribe([this] { PerformShoot(); });
    }
}

void InputHandler::OnDestroy() {
    _shoot = {};
}

engine::Vector2 InputHandler::ControlInput() const {
    return {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
}

// Buttons the scene left out are skipped; the joystick and the axes are not affected by the lock.
void InputHandler::LockInputButtons(bool value) {
    for (const engine::Ref<SkillInput>& skill : {_mainSkillInput, _planeSkillInput, _secondarySkillInput}) {
        if (skill) {
            skill->Lock(value);
        }
    }
    if (_shootInput) {
        _shootInput->Lock(value);
    }
}

}  // namespace fendrel
