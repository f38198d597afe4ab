#pragma once
// A waiting step that does not point through the overlay: it listens to the real button itself,
// so every tap reaches the view as usual, and shows hints of its own (a hand, a chat bot) while it
// listens. Complete() then invokes no button: the tap already reached it.
#include "engine/core/Ref.h"
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"

#include <vector>

namespace fendrel {

class TutorialListeningStep : public TutorialWaitingStep {
public:
    // Runs on each tap of the listened button.
    virtual void Clicked() = 0;

protected:
    TutorialListeningStep() = default;

    // Scene data: the hints shown while the step listens.
    void SetHints(std::vector<engine::Ref<engine::GameObject>> hints) { _hints = std::move(hints); }
    void ShowHints(bool shown);
    // Listens to `button` (none: to nothing) in place of any earlier one, hints shown.
    void Listen(engine::ui::Button* button);
    void StopListening();
    void OnDisable() override;

private:
    std::vector<engine::Ref<engine::GameObject>> _hints;
    engine::Ref<engine::ui::Button> _button;
    engine::Subscription _click;
};

}  // namespace fendrel
