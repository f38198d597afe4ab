/*
 * Passes contact on to the interactor: the gate reports Complete, the zone before it Finish.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishGate.h"

#include "game/Scripts/Game/InteractableSystem/IInteractor.h"

namespace fendrel {

void FinishGate::Interact(IInteractor& interactor) {
    interactor.Complete();
}

void FinishZoneTrigger::Interact(IInteractor& interactor) {
    // The collider goes off first, so one entry cannot report the finish twice.
    EnableCollider(false);
    interactor.Finish();
}

}  // namespace fendrel
