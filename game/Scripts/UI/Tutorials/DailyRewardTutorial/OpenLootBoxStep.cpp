/*
 * Counts taps on the loot-box pop-up's upgrade button and completes the step at the last one
 * needed.
 */
#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/OpenLootBoxStep.h"

#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"

namespace fendrel {

engine::Routine OpenLootBoxStep::Wait() {
    BlockUi();
    ShowHints(false);
    co_await engine::NextFrame{};
    engine::Ref<LootBoxPopUp> popUp;
    co_await WaitForView(popUp);
    Listen(popUp->UpgradeButton());
    co_await UnblockSoon();
}

void OpenLootBoxStep::Clicked() {
    // Taps 1 to 4 return here; the fifth makes 5 < 5 false and goes on.
    if (++_count < TapsToOpen) {
        return;
    }
    StopListening();
    ShowHints(false);
    Complete();
}

}  // namespace fendrel
