/*
 * Ties one click subscription to one button while the step listens, and drops it when the step is
 * disabled.
 */
#include "game/Scripts/UI/Tutorials/TutorialListeningStep.h"

namespace fendrel {

void TutorialListeningStep::ShowHints(bool shown) {
    for (const engine::Ref<engine::GameObject>& hint : _hints) {
        if (engine::GameObject* go = hint.Get()) {
            go->SetActive(shown);
        }
    }
}

void TutorialListeningStep::Listen(engine::ui::Button* button) {
    StopListening();
    if (button == nullptr) {
        return;
    }
    _button = button;
    ShowHints(true);
    _click = button->OnClick().Subscribe([this] { Clicked(); });
}

// Leaves the hints as they are; hiding them takes a separate ShowHints(false).
void TutorialListeningStep::StopListening() {
    _click = {};
    _button = nullptr;
}

void TutorialListeningStep::OnDisable() {
    StopListening();
    TutorialWaitingStep::OnDisable();
}

}  // namespace fendrel
