#pragma once
// The plainest step: points at one button that is already there.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Scripts/UI/Tutorials/TutorialStepBase.h"

namespace fendrel {

class TutorialStepOneButton final : public TutorialStepBase {
public:
    // Scene data.
    void SetButtonToPress(engine::ui::Button* button) { _buttonToPress = button; }

protected:
    engine::ui::Button* GetButtonToPress() override { return _buttonToPress.Get(); }

private:
    engine::Ref<engine::ui::Button> _buttonToPress;
};

}  // namespace fendrel
