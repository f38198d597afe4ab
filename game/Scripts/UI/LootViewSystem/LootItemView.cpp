/*
 * Fills a loot row with an icon and an amount and fades it in. Make creates the row from a prefab,
 * then calls Initialize, which hides it, and PlayAnimation, which brings it up to full alpha after
 * the delay.
 */
#include "game/Scripts/UI/LootViewSystem/LootItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTweens.h"
#include "game/Scripts/Game/LootSystem/LootEntry.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"

#include <string>

namespace fendrel {

void LootItemView::Initialize(const LootEntry& lootEntry) {
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
    // An entry without an item passes a null icon; an amount of 12 reads "x12".
    cardview::SetIcon(_parts.icon.Get(), lootEntry.Item != nullptr ? lootEntry.Item->Icon() : nullptr);
    cardview::SetText(_parts.label.Get(), "x" + std::to_string(lootEntry.Amount));
}

LootItemView* LootItemView::Make(const engine::Prefab& prefab, engine::Transform* parent,
                                 const LootEntry& entry, float delay) {
    engine::GameObject& rowObject = prefab.InstantiateWithoutInjection(parent);
    LootItemView* row = rowObject.GetComponent<LootItemView>();
    if (row == nullptr) {
        engine::Log::Error("Error. The loot row template has no LootItemView");
        // The object is already under the parent, so it is destroyed to leave no stray child
        // behind.
        engine::Destroy(rowObject);
        return nullptr;
    }
    row->Initialize(entry);
    row->PlayAnimation(delay);
    return row;
}

void LootItemView::PlayAnimation(float delay) {
    // Ends an earlier fade, so two tweens do not drive the same alpha.
    _fadeTween.Kill();
    if (engine::ui::CanvasGroup* group = _parts.canvasGroup.Get()) {
        _fadeTween = engine::ui::DOFade(*group, 1.0f, _parts.fadeTime).SetDelay(delay).SetUpdate(false);
    }
}

}  // namespace fendrel
