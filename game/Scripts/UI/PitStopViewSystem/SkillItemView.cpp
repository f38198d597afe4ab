/*
 * Paints a skill item and carries it through a drag. The item and its slot refer to each other:
 * SkillSlotView::Place records the item and then calls Place here, which records the slot and
 * moves the item into its container. Beginning a drag lifts the item out to the view parent, if
 * there is one. Ending it returns the item to its slot, merges it into an equal item, swaps it
 * with a different one or moves it to an empty slot.
 */
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillRarityColors.h"

namespace fendrel {

// Two equal items at level 6 merge into one at level 7, but two at level 7 are refused, which
// keeps merging from going past maxUpgradeLevel.
bool CanMergeSkills(const std::string& id, int32_t level, const std::string& otherId, int32_t otherLevel) {
    return id == otherId && level == otherLevel &&
           !(level == SkillItemView::maxUpgradeLevel && otherLevel == SkillItemView::maxUpgradeLevel);
}

void SkillItemView::Initialize(engine::Transform* viewParent, const SkillSettings& skillSettings,
                               int32_t level) {
    _skillSettings = &skillSettings;
    _skillId = skillSettings.Id();
    _skillLevel = level;
    _viewParent = viewParent;
    UpdateVisual();
}

// Sets no view parent, so an item set up only this way keeps its current parent when a drag
// begins.
void SkillItemView::Initialize(const SkillSettings& skillSettings, int32_t level) {
    _skillSettings = &skillSettings;
    _skillId = skillSettings.Id();
    _skillLevel = level;
    PaintBackground();
    cardview::SetIcon(_parts.icon.Get(), skillSettings.Icon());
    ScaleAnimation();
}

void SkillItemView::InitializeSimple() {
    for (const engine::Ref<engine::GameObject>& star : _parts.levelStars) {
        cardview::Show(star.Get(), false);
    }
    if (engine::ui::Text* label = _parts.levelLabel.Get()) {
        cardview::Show(&label->GetGameObject(), false);
    }
}

void SkillItemView::PaintBackground() {
    if (_skillSettings != nullptr) {
        fendrel::PaintBackground(_parts.background.Get(), SkillRarityInfo(*_skillSettings, _skillLevel));
    }
}

void SkillItemView::UpdateVisual() {
    PaintBackground();
    if (engine::ui::Text* label = _parts.levelLabel.Get()) {
        label->SetText(std::to_string(_skillLevel));
        cardview::Show(&label->GetGameObject(), true);
    }
    if (_skillSettings != nullptr) {
        cardview::SetIcon(_parts.icon.Get(), _skillSettings->Icon());
    }
    // Star i shows while i is below the level: at level 3, stars 0, 1 and 2 are shown and the rest
    // hidden.
    for (size_t i = 0; i < _parts.levelStars.size(); ++i) {
        cardview::Show(_parts.levelStars[i].Get(), static_cast<int32_t>(i) < _skillLevel);
    }
}

void SkillItemView::ScaleAnimation() {
    // The earlier tween is stopped first, so that two tweens do not drive the same scale.
    _scaleTween.Kill();
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(engine::Vector3::Zero());
    _scaleTween =
        engine::DOScale(transform, 1.0f, ScaleSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

// Changes only the item's side of the link. Go through SkillSlotView::Place, or the slot will not
// know that it holds this item.
void SkillItemView::Place(SkillSlotView& slot) {
    _skillSlotView = &slot;
    engine::Transform& container = slot.ContainerTransform();
    _slotParent = &container;
    auto* own = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (engine::ui::RectTransform* slotRect = slot.Rect(); own != nullptr && slotRect != nullptr) {
        own->SetSizeDelta(slotRect->Size());
    }
    SetSlotParent(container);
    // Must follow SetSlotParent, which sets the scale to one; the pop-in starts again from zero.
    ScaleAnimation();
}

void SkillItemView::SetSlotParent(engine::Transform& parent) {
    engine::Transform& transform = GetTransform();
    transform.SetParent(&parent, false);
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalScale(engine::Vector3::One());
}

bool SkillItemView::CanMerge(const std::string& otherId, int32_t otherLevel) const {
    return CanMergeSkills(_skillId, _skillLevel, otherId, otherLevel);
}

// Does not check the top level itself, so CanMerge has to be asked first, as OnEndDrag and
// TryMergeItem do.
void SkillItemView::Upgrade() {
    ++_skillLevel;
    UpdateVisual();
    ScaleAnimation();
}

void SkillItemView::RemoveCompletely() {
    // The slot is emptied only if it still holds this item, so another item placed there since is
    // not forgotten.
    if (SkillSlotView* slot = _skillSlotView.Get(); slot != nullptr && slot->CurrentItem() == this) {
        slot->Remove();
    }
    _skillSlotView = nullptr;
    engine::Destroy(GetGameObject());
}

void SkillItemView::OnBeginDrag(engine::ui::PointerEventData&) {
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        // The dragged item lies under the pointer, so it must let raycasts through for the drop to
        // find the slot beneath it.
        group->SetBlocksRaycasts(false);
    }
    if (engine::Transform* parent = _viewParent.Get()) {
        GetTransform().SetParent(parent, true);
    }
    OnItemBeginDrag.Invoke(*this);
}

void SkillItemView::OnDrag(engine::ui::PointerEventData& data) {
    GetTransform().SetPosition({data.position.x, data.position.y, 0.0f});
}

void SkillItemView::OnEndDrag(engine::ui::PointerEventData& data) {
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        group->SetBlocksRaycasts(true);
    }
    engine::GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    SkillSlotView* target = hit != nullptr ? hit->GetComponentInParent<SkillSlotView>() : nullptr;
    SkillSlotView* own = _skillSlotView.Get();
    // The item's own slot is ruled out before the merge test. Below the top level an item equals
    // itself, so it would be upgraded and then destroyed.
    if (target == nullptr || target == own) {
        if (engine::Transform* parent = _slotParent.Get()) {
            SetSlotParent(*parent);
        }
        OnItemEndDrag.Invoke(*this);
        return;
    }
    SkillItemView* other = target->CurrentItem();
    if (other != nullptr && other->CanMerge(_skillId, _skillLevel)) {
        other->Upgrade();
        // Listeners receive a reference to this item, so they are told before it is destroyed.
        OnItemEndDrag.Invoke(*this);
        RemoveCompletely();
        return;
    }
    if (other != nullptr) {
        // Place overwrites what a slot holds, so the swap needs no Remove on either side.
        if (own != nullptr) {
            own->Place(*other);
        }
        target->Place(*this);
    } else {
        // Without this the old slot would go on pointing at the item after the target has taken
        // it.
        if (own != nullptr) {
            own->Remove();
        }
        target->Place(*this);
    }
    OnItemEndDrag.Invoke(*this);
}

void SkillItemView::KillTweens() {
    _scaleTween.Kill();
    _upgradeTween.Kill();
}

}  // namespace fendrel
