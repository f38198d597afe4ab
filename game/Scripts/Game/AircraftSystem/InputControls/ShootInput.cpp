/*
 * Tracks whether a pointer is held on the button and turns that state into one OnShoot per frame.
 */
#include "game/Scripts/Game/AircraftSystem/InputControls/ShootInput.h"

#include "engine/core/GameObject.h"

namespace fendrel {

void ShootInput::Awake() {
    Lock(false);
}

void ShootInput::Lock(bool value) {
    if (_lockedState) {
        _lockedState->SetActive(value);
    }
    _locked = value;
}

// Entering counts as well as pressing, so a finger that slides on from outside starts shooting.
void ShootInput::OnPointerEnter(engine::ui::PointerEventData&) {
    if (!_locked) {
        _isActive = true;
    }
}

void ShootInput::OnPointerDown(engine::ui::PointerEventData&) {
    if (!_locked) {
        _isActive = true;
    }
}

// The lock is not checked here, so a hold begun before locking can still end.
void ShootInput::OnPointerExit(engine::ui::PointerEventData&) {
    _isActive = false;
}

void ShootInput::OnPointerUp(engine::ui::PointerEventData&) {
    _isActive = false;
}

void ShootInput::Update() {
    if (_isActive) {
        OnShoot.Invoke();
    }
}

}  // namespace fendrel
