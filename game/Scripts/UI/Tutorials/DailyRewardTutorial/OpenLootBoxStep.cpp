#include "game/Scripts/UI/Tutorials/DailyRewardTutorial/OpenLootBoxStep.h"

#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"

namespace fendrel {

void OpenLootBoxStep::ShowHints(bool shown) {
    for (engine::GameObject* go : {_clickHand.Get(), _chatBot.Get()}) {
        if (go != nullptr) {
            go->SetActive(shown);
        }
    }
}

void OpenLootBoxStep::StopListening() {
    _click = {};
    _button = nullptr;
}

engine::Routine OpenLootBoxStep::Wait() {
    BlockUi();
    ShowHints(false);
    co_await engine::NextFrame{};
    engine::Ref<LootBoxPopUp> popUp;
    co_await WaitForView(popUp);
    StopListening();
    if (engine::ui::Button* button = popUp->UpgradeButton()) {
        _button = button;
        ShowHints(true);
        _click = button->OnClick().Subscribe([this] { Clicked(); });
    }
    co_await UnblockSoon();
}

void OpenLootBoxStep::Clicked() {
    if (++_count < TapsToOpen) {
        return;
    }
    StopListening();
    ShowHints(false);
    Complete();
}

void OpenLootBoxStep::OnDisable() {
    StopListening();
    TutorialWaitingStep::OnDisable();
}

}  // namespace fendrel
