#pragma once
// The finish gate: flying through it wins the level.
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

namespace fendrel {

class FinishGate final : public Interactable {
public:
    void Interact(IInteractor& interactor) override;
};

// The finish zone before the wall: entering it turns the camera to the finish framing, once.
class FinishZoneTrigger final : public Interactable {
public:
    void Interact(IInteractor& interactor) override;

protected:
    void OnInitialized() override {}
};

}  // namespace fendrel
