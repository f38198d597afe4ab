#pragma once
// Waits for the loot-box pop-up and listens to its upgrade button: every tap reaches the pop-up as
// usual, and the fifth, which opens the box, ends the step. A hand and a chat bot stand by the box
// meanwhile.
#include "game/Scripts/UI/Tutorials/TutorialListeningStep.h"

namespace fendrel {

class OpenLootBoxStep final : public TutorialListeningStep {
public:
    static constexpr int TapsToOpen = 5;

    void Construct(IUIManager& uiManager, IUIBlocker& uiBlocker) { Initialize(uiManager, uiBlocker); }
    // Scene data.
    void SetParts(engine::GameObject* clickHand, engine::GameObject* chatBot) {
        SetHints({clickHand, chatBot});
    }

    int Count() const { return _count; }
    void Clicked() override;

protected:
    engine::Routine Wait() override;

private:
    int _count = 0;
};

}  // namespace fendrel
