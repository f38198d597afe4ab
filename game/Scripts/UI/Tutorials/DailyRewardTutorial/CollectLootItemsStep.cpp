#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/CollectLootItemsStep.h"

#include "game/Scripts/UI/PopUps/LootItemPopUp.h"

namespace fendrel {

void CollectLootItemsStep::ShowHand(bool shown) {
    if (engine::GameObject* hand = _clickHand.Get()) {
        hand->SetActive(shown);
    }
}

void CollectLootItemsStep::StopListening() {
    _click = {};
    _button = nullptr;
}

engine::Routine CollectLootItemsStep::Wait() {
    BlockUi();
    ShowHand(false);
    co_await engine::NextFrame{};
    co_await WaitForView(_lootItemPop);
    StopListening();
    if (engine::ui::Button* button = _lootItemPop->CloseButtons()) {
        _button = button;
        ShowHand(true);
        _click = button->OnClick().Subscribe([this] { Clicked(); });
    }
    co_await UnblockSoon();
}

void CollectLootItemsStep::Clicked() {
    if (LootItemPopUp* popUp = _lootItemPop.Get()) {
        popUp->CloseForced();
    }
    StopListening();
    ShowHand(false);
    Complete();
}

void CollectLootItemsStep::OnDisable() {
    StopListening();
    TutorialWaitingStep::OnDisable();
}

}  // namespace fendrel
