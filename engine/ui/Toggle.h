#pragma once
// Toggle: an on/off control. A tap flips it (while interactable); OnValueChanged reports every
// change, SetIsOnWithoutNotify changes it silently. Its graphic (the checkmark) shows while on.
// In a ToggleGroup at most one toggle is on; turning one on turns the others off, and the last
// one cannot be turned off unless the group allows it.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Event<bool>& OnValueChanged() { return _onValueChanged; }

    // The checkmark: full alpha while on, none while off.
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleTransition GetToggleTransition() const { return _toggleTransition; }
    void SetToggleTransition(ToggleTransition transition) { _toggleTransition = transition; }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect(bool instant);

    bool _isOn = true;
    Ref<Graphic> _graphic;
    ToggleTransition _toggleTransition = ToggleTransition::Fade;
    Ref<ToggleGroup> _group;
    Event<bool> _onValueChanged;
};

class ToggleGroup : public UiBehaviour {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    bool AnyTogglesOnOtherThan(const Toggle& toggle) const;
    // The toggles of the group that are on.
    void ActiveToggles(std::vector<Toggle*>& out) const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // `toggle` was turned on: every other one goes off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    bool Contains(const Toggle& toggle) const;

    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
