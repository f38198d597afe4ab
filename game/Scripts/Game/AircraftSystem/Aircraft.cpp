/*
 * Connects the joystick's update and end events to the runner controller by writing its input
 * field directly, where the controller's next step reads it.
 */
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"

#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/IInputHandler.h"
#include "game/Scripts/Game/WeaponSystem/WeaponViewContainer.h"
#include "game/Scripts/Services/Input/RunnerJoystick.h"

namespace fendrel {

void Aircraft::Initialize(IInputHandler* inputHandler, ISfxPlayer* sfxPlayer) {
    // Both handles are reset before the early return, so initializing again without a joystick
    // does not keep the earlier ones.
    _inputUpdated = {};
    _inputEnded = {};
    _inputHandler = inputHandler;
    _sfxPlayer = sfxPlayer;
    RunnerJoystick* joystick = inputHandler != nullptr ? inputHandler->Joystick() : nullptr;
    if (joystick == nullptr) {
        return;
    }
    _inputUpdated =
        joystick->OnTouchUpdate.Subscribe([this](engine::Vector2 input) { OnInputUpdate(input); });
    _inputEnded = joystick->OnTouchEnd.Subscribe([this] { OnInputEnd(); });
}

void Aircraft::OnInputUpdate(engine::Vector2 input) {
    if (_runnerController) {
        _runnerController->_input = input;
    }
}

void Aircraft::OnInputEnd() {
    if (_runnerController) {
        // The controller keeps its last input until it is overwritten, so without this zero the
        // model would stay leaned after release.
        _runnerController->_input = engine::Vector2::Zero();
    }
}

void Aircraft::OnDestroy() {
    _inputUpdated = {};
    _inputEnded = {};
}

}  // namespace fendrel
