#pragma once
// Waits for the aircraft overview and points at its upgrade button.
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"

namespace fendrel {

class UpgradePlaneStep final : public TutorialWaitingStep {
public:
    void Construct(IUIManager& uiManager, IUIBlocker& uiBlocker) { Initialize(uiManager, uiBlocker); }

protected:
    engine::Routine Wait() override;
};

}  // namespace fendrel
