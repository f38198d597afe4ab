#pragma once
// A skill button of the in-flight controls: shows its skill's icon, its charges or remaining time
// and its progress fill, and drives the skill's activation callbacks from the pointer. It is shown
// exactly while it has a skill; the skill's release hides it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace fendrel {

class Skill;

class SkillInput final : public engine::Component,
                         public engine::ui::IPointerEnterHandler,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerExitHandler,
                         public engine::ui::IPointerUpHandler {
public:
    void Lock(bool value);
    bool Locked() const { return _locked; }
    fendrel::Skill* Skill() const { return _skill.Get(); }

    // Binds the button to the skill (none hides it).
    void Initialize(fendrel::Skill* skill);
    void UpdateVisual();
    void UpdateCounter();
    void UpdateFill();
    // Unbinds and hides the button.
    void Release();

    // Scene data.
    void SetLockedState(engine::GameObject* lockedState) { _lockedState = lockedState; }
    void SetParts(engine::ui::Image* icon, engine::ui::Image* fill, engine::ui::Text* label) {
        _icon = icon;
        _fill = fill;
        _label = label;
    }

    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

private:
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::GameObject> _lockedState;
    engine::Ref<engine::ui::Image> _icon;
    engine::Ref<engine::ui::Image> _fill;
    engine::Ref<engine::ui::Text> _label;
    engine::Ref<fendrel::Skill> _skill;
    bool _locked = false;
    engine::Subscription _skillUpdated;
    engine::Subscription _skillReleased;
};

}  // namespace fendrel
