/*
 * Scrolls a list to a chest entry while the step points at its button. Activation asks for the
 * button, which also starts the scroll routine; disabling the step stops that routine.
 */
#include "game/Scripts/UI/Tutorials/TutorialStepScrollToChestAndTap.h"

#include "engine/ui/LayoutRebuilder.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

namespace fendrel {

bool TutorialStepScrollToChestAndTap::IsPassed() const {
    if (_mainInventory == nullptr || _parts.weaponChipItem == nullptr) {
        return false;
    }
    // An inventory without a chip slot holds no chip.
    const InventorySlot* slot = _mainInventory->GetInventorySlot(*_parts.weaponChipItem);
    return slot != nullptr && slot->CurrentAmount() > 0;
}

engine::ui::Button* TutorialStepScrollToChestAndTap::GetButtonToPress() {
    // On an inactive object the scroll is skipped, but the button is still returned.
    if (GetGameObject().ActiveInHierarchy()) {
        _scroll = StartRoutine(ScrollToChest());
    }
    return _parts.buttonToPress.Get();
}

void TutorialStepScrollToChestAndTap::OnDisable() {
    StopRoutine(_scroll);
}

engine::Routine TutorialStepScrollToChestAndTap::ScrollToChest() {
    co_await engine::NextFrame{};
    engine::ui::RectTransform* content = _parts.scrollContent.Get();
    engine::ui::RectTransform* chest = _parts.chestRectTransform.Get();
    if (content == nullptr || chest == nullptr) {
        co_return;
    }
    // The rebuild applies pending layout changes at once, so the positions and size read below are
    // current.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    float padding = 0.0f;
    if (const engine::ui::VerticalLayoutGroup* layout = _parts.scrollVerticalLayoutGroup.Get()) {
        padding = static_cast<float>(layout->Padding().top + layout->Padding().bottom);
    }
    const float a = content->InverseTransformPoint(content->Position()).y;
    const float b = content->InverseTransformPoint(chest->Position()).y;
    // Moves the content up by the chest's distance below the content's origin, less half the chest
    // and the padding. With a = 0, b = -600, a chest 200 high and padding 20 + 20, y becomes 600 -
    // (100 + 40) = 460.
    content->SetAnchoredPosition({0.0f, a - b - (chest->Size().y * 0.5f + padding)});
}

}  // namespace fendrel
