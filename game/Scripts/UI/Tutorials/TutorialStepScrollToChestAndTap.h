#pragma once
// A step that points at a button at once and scrolls a list so that a chest entry comes into view.
// It counts as passed once the player holds a weapon chip.
#include "engine/async/Routine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/UI/Tutorials/TutorialStepBase.h"

namespace fendrel {

class IInventory;
class InventoryItem;

class TutorialStepScrollToChestAndTap final : public TutorialStepBase {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> buttonToPress{};
        engine::Ref<engine::ui::RectTransform> scrollContent{};
        engine::Ref<engine::ui::VerticalLayoutGroup> scrollVerticalLayoutGroup{};
        engine::Ref<engine::ui::RectTransform> chestRectTransform{};
        const InventoryItem* weaponChipItem = nullptr;
    };
    void Construct(IInventory& mainInventory) { _mainInventory = &mainInventory; }
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }

    bool IsPassed() const override;

protected:
    engine::ui::Button* GetButtonToPress() override;

private:
    void OnDisable() override;
    engine::Routine ScrollToChest();

    Parts _parts;
    IInventory* _mainInventory = nullptr;
    engine::RoutineHandle _scroll;
};

}  // namespace fendrel
