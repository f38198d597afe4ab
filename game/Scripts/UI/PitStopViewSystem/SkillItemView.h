#pragma once
// A skill icon with its level stars on the skill's rarity colour. In the pit stop it sits in a
// slot and can be dragged onto another: onto an equal item it merges (that item goes up a level),
// onto any other item the two swap, onto an empty slot it moves. Its tweens run on real time, so
// they play while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fendrel {

class SkillSettings;
class SkillSlotView;

class SkillItemView final : public engine::Component,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler {
public:
    static constexpr int32_t maxUpgradeLevel = 7;
    static constexpr float ScaleSeconds = 0.25f;

    struct Parts {
        engine::Ref<engine::ui::Image> background{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::ui::Text> levelLabel{};
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        std::vector<engine::Ref<engine::GameObject>> levelStars{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    const std::string& SkillId() const { return _skillId; }
    int32_t SkillLevel() const { return _skillLevel; }
    SkillSlotView* GetSkillSlotView() const { return _skillSlotView.Get(); }

    engine::Event<SkillItemView&> OnItemBeginDrag;
    engine::Event<SkillItemView&> OnItemEndDrag;

    void Initialize(engine::Transform* viewParent, const SkillSettings& skillSettings, int32_t level);
    // The HUD's form: colour, icon and the pop-in; stars and label stay as they are.
    void Initialize(const SkillSettings& skillSettings, int32_t level);
    // Hides every star and the level label.
    void InitializeSimple();
    void UpdateVisual();
    void ScaleAnimation();
    void Place(SkillSlotView& slot);
    void SetSlotParent(engine::Transform& parent);
    bool CanMerge(const std::string& otherId, int32_t otherLevel) const;
    void Upgrade();
    // The holding slot forgets the item and the item's object is destroyed.
    void RemoveCompletely();

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

private:
    void OnDisable() override { KillTweens(); }
    void OnDestroy() override { KillTweens(); }
    void KillTweens();
    void PaintBackground();

    Parts _parts;
    std::string _skillId;
    int32_t _skillLevel = 1;
    const SkillSettings* _skillSettings = nullptr;
    engine::Ref<SkillSlotView> _skillSlotView;
    engine::Ref<engine::Transform> _slotParent;
    engine::Ref<engine::Transform> _viewParent;
    engine::Tween _scaleTween;
    engine::Tween _upgradeTween;
};

// Equal ids and levels, and not both at the top level.
bool CanMergeSkills(const std::string& id, int32_t level, const std::string& otherId, int32_t otherLevel);

}  // namespace fendrel
