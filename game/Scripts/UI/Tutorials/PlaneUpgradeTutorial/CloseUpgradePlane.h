#pragma once
// Waits for the aircraft overview and points at its equip button.
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"

namespace fendrel {

class CloseUpgradePlane final : public TutorialWaitingStep {
public:
    void Construct(IUIManager& uiManager, IUIBlocker& uiBlocker) { Initialize(uiManager, uiBlocker); }

protected:
    engine::Routine Wait() override;
};

}  // namespace fendrel
