#pragma once
// One loot row: an item's icon and "x{amount}", fading in after a delay on game time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Prefab.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fendrel {

struct LootEntry;

class LootItemView final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::ui::Text> label{};
        float fadeTime = 0.5f;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Initialize(const LootEntry& lootEntry);
    void PlayAnimation(float delay);

    // A row made from `prefab` under `parent`, showing `entry` and fading in after `delay`; null
    // (with an error in the log) when the template has no row view.
    static LootItemView* Make(const engine::Prefab& prefab, engine::Transform* parent, const LootEntry& entry,
                              float delay);

private:
    void OnDestroy() override { _fadeTween.Kill(); }

    Parts _parts;
    engine::Tween _fadeTween;
};

}  // namespace fendrel
