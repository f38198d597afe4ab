/*
 * Keeps a slot's reference to its item and turns button presses into OnSlotSelected. Items arrive
 * through Place, which links both sides, and leave through Remove, which only forgets them, or
 * Clear, which destroys them too. The merge rule itself is left to the item's CanMerge, so the
 * markers and the actual merge agree.
 */
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"

namespace fendrel {

void SkillSlotView::SetParts(Parts parts) {
    _parts = std::move(parts);
    // Dropped before the new button is looked up, so the old button's press stays disconnected
    // even when the new parts have none.
    _click = {};
    if (engine::ui::Button* button = _parts.button.Get()) {
        _click = button->OnClick().Subscribe([this] { OnPressed(); });
    }
}

engine::ui::RectTransform* SkillSlotView::Rect() const {
    return dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
}

engine::Transform& SkillSlotView::ContainerTransform() const {
    if (engine::ui::RectTransform* container = _parts.containerTransform.Get()) {
        return *container;
    }
    return GetTransform();
}

void SkillSlotView::Place(SkillItemView& item) {
    _currentItem = &item;
    item.Place(*this);
}

void SkillSlotView::Clear() {
    if (SkillItemView* item = _currentItem.Get()) {
        engine::Destroy(item->GetGameObject());
    }
    _currentItem = nullptr;
}

// Needs only an id and a level, not a second item object. False means nothing changed, and the
// caller still has to place the skill.
bool SkillSlotView::TryMergeItem(const std::string& id, int32_t level) {
    SkillItemView* item = _currentItem.Get();
    if (item == nullptr || !item->CanMerge(id, level)) {
        return false;
    }
    item->Upgrade();
    return true;
}

void SkillSlotView::UpdateState(bool active, const std::string& id, int32_t level) {
    cardview::Show(_parts.outline.Get(), active);
    SkillItemView* item = _currentItem.Get();
    // With a level 2 item held, the same skill at level 2 shows the upgrade marker and at level 3
    // the replace marker. An empty active slot shows just the outline.
    if (active && item != nullptr) {
        const bool merge = item->CanMerge(id, level);
        cardview::Show(_parts.statesTransform.Get(), true);
        cardview::Show(_parts.upgradeState.Get(), merge);
        cardview::Show(_parts.replaceState.Get(), !merge);
        return;
    }
    cardview::Show(_parts.statesTransform.Get(), false);
    cardview::Show(_parts.replaceState.Get(), false);
    cardview::Show(_parts.upgradeState.Get(), false);
}

}  // namespace fendrel
