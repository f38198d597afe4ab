/*
 * Finds the item pop-up while the UI is blocked and keeps a reference to it for the tap.
 */
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/CollectLootItemsStep.h"

#include "game/Scripts/UI/PopUps/LootItemPopUp.h"

namespace fendrel {

engine::Routine CollectLootItemsStep::Wait() {
    BlockUi();
    ShowHints(false);
    co_await engine::NextFrame{};
    co_await WaitForView(_lootItemPop);
    Listen(_lootItemPop->CloseButtons());
    co_await UnblockSoon();
}

void CollectLootItemsStep::Clicked() {
    // The pop-up may be gone by now; the step completes either way.
    if (LootItemPopUp* popUp = _lootItemPop.Get()) {
        popUp->CloseForced();
    }
    StopListening();
    ShowHints(false);
    Complete();
}

}  // namespace fendrel
