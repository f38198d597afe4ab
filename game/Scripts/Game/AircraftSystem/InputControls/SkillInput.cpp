#include "game/Scripts/Game/AircraftSystem/InputControls/SkillInput.h"

#include "engine/core/GameObject.h"

namespace fendrel {

void SkillInput::Awake() {
    Lock(false);
}

void SkillInput::Lock(bool value) {
    if (_lockedState) {
        _lockedState->SetActive(value);
    }
    _locked = value;
}

}  // namespace fendrel
