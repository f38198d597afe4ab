#pragma once
// Waits for the pop-up of the items the box granted and listens to its first close button: the tap
// closes the pop-up at once (no next box is asked for) and ends the step.
#include "engine/core/Ref.h"
#include "game/Scripts/UI/Tutorials/TutorialListeningStep.h"

namespace fendrel {

class LootItemPopUp;

class CollectLootItemsStep final : public TutorialListeningStep {
public:
    void Construct(IUIManager& uiManager, IUIBlocker& uiBlocker) { Initialize(uiManager, uiBlocker); }
    // Scene data.
    void SetClickHand(engine::GameObject* clickHand) { SetHints({clickHand}); }

    void Clicked() override;

protected:
    engine::Routine Wait() override;

private:
    engine::Ref<LootItemPopUp> _lootItemPop;
};

}  // namespace fendrel
