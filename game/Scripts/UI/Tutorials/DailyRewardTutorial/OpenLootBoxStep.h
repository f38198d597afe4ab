#pragma once
// Waits for the loot-box pop-up and listens to its upgrade button itself: every tap reaches the
// pop-up as usual, and the fifth, which opens the box, ends the step. A hand and a chat bot stand
// by the box meanwhile.
#include "engine/core/Ref.h"
#include "game/Scripts/UI/Tutorials/TutorialWaitingStep.h"

namespace fendrel {

class LootBoxPopUp;

class OpenLootBoxStep final : public TutorialWaitingStep {
public:
    static constexpr int TapsToOpen = 5;

    void Construct(IUIManager& uiManager, IUIBlocker& uiBlocker) { Initialize(uiManager, uiBlocker); }
    // Scene data.
    void SetParts(engine::GameObject* clickHand, engine::GameObject* chatBot) {
        _clickHand = clickHand;
        _chatBot = chatBot;
    }

    int Count() const { return _count; }
    void Clicked();

protected:
    engine::Routine Wait() override;
    void OnDisable() override;

private:
    void ShowHints(bool shown);
    void StopListening();

    engine::Ref<engine::GameObject> _clickHand;
    engine::Ref<engine::GameObject> _chatBot;
    engine::Ref<engine::ui::Button> _button;
    engine::Subscription _click;
    int _count = 0;
};

}  // namespace fendrel
