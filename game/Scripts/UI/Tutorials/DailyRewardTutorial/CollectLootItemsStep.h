#pragma once
// Waits for the pop-up of the items the box granted and listens to its first close button itself:
// the tap closes the pop-up at once (no next box is asked for) and ends the step.
#include "engine/core/Ref.h"
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"

namespace fendrel {

class LootItemPopUp;

class CollectLootItemsStep final : public TutorialWaitingStep {
public:
    void Construct(IUIManager& uiManager, IUIBlocker& uiBlocker) { Initialize(uiManager, uiBlocker); }
    // Scene data.
    void SetClickHand(engine::GameObject* clickHand) { _clickHand = clickHand; }

    void Clicked();

protected:
    engine::Routine Wait() override;
    void OnDisable() override;

private:
    void ShowHand(bool shown);
    void StopListening();

    engine::Ref<engine::GameObject> _clickHand;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<LootItemPopUp> _lootItemPop;
    engine::Subscription _click;
};

}  // namespace fendrel
