#pragma once
// One active skill's timer on the HUD: its icon, its duration, then its remaining time while it
// runs. Pooled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Utilities/Pooling/IPoolable.h"

namespace fendrel {

class Skill;

class SkillStateView final : public engine::Component, public IPoolable {
public:
    engine::Component* OriginalPrefab() const override { return _originalPrefab.Get(); }
    void SetOriginalPrefab(engine::Component* originalPrefab) override { _originalPrefab = originalPrefab; }

    void Initialize(Skill& skill);
    void Deinitialize();

    // Scene data.
    void SetParts(engine::ui::Image* icon, engine::ui::Text* label) {
        _icon = icon;
        _label = label;
    }

private:
    void OnDestroy() override { Deinitialize(); }

    engine::Ref<engine::Component> _originalPrefab;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<Skill> _skill;
    engine::Subscription _skillUpdated;
};

}  // namespace fendrel
