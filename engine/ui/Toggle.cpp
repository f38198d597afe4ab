/*
 * Keeps a toggle's on/off state, shows it by fading a graphic, and has a group hold its toggles to
 * one on at a time. Clicks and the public setters both end in Set, which asks the group whether a
 * switch-off is allowed, stores the state, lets the group turn the others off, then starts the
 * fade and raises the event. Toggles join their group's list while enabled and leave it when
 * disabled, so the group's checks cover only toggles registered at that moment.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->Unregister(*this);
    }
    _group = Ref<ToggleGroup>(group);
    // An inactive toggle only remembers its group here; OnEnable registers it later.
    if (group != nullptr && IsActive()) {
        group->Register(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

// Setting the value it already has ends at once, with no fade and no event.
void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) {
        return;
    }
    ToggleGroup* group = _group.Get();
    // With A on and B off, switching A off is refused; if B were also on, A could go off. An
    // inactive toggle skips this check.
    if (group != nullptr && IsActive() && !value && !group->AllowSwitchOff() &&
        !group->AnyTogglesOnOtherThan(*this)) {
        return;  // the group keeps one toggle on
    }
    // Stored before the group is told, so listeners of the toggles being turned off already see
    // this one on. Their events come before this toggle's own.
    _isOn = value;
    if (group != nullptr && IsActive() && value) {
        group->NotifyToggleOn(*this, notify);
    }
    PlayEffect(_toggleTransition == ToggleTransition::None);
    if (notify) {
        _onValueChanged.Invoke(_isOn);
    }
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = _graphic.Get()) {
        g->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = _group.Get()) {
        group->Register(*this);
        if (_isOn) {
            group->NotifyToggleOn(*this, true);
        }
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = _group.Get()) {
        group->Unregister(*this);
    }
    Selectable::OnDisable();
}

// ---- ToggleGroup -------------------------------------------------------------------------------

bool ToggleGroup::Contains(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const Ref<Toggle>& t) { return t.Get() == &toggle; });
}

void ToggleGroup::Register(Toggle& toggle) {
    if (!Contains(toggle)) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose reference has become null are swept out along with the toggle.
    _toggles.erase(
        std::remove_if(_toggles.begin(), _toggles.end(),
                       [&](const Ref<Toggle>& t) { return t.Get() == &toggle || t.Get() == nullptr; }),
        _toggles.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

bool ToggleGroup::AnyTogglesOnOtherThan(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const Ref<Toggle>& t) { return t && t.Get() != &toggle && t->IsOn(); });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    out.clear();
    for (const Ref<Toggle>& t : _toggles) {
        if (t && t->IsOn()) {
            out.push_back(t.Get());
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = _allowSwitchOff;
    // Raised for the loop because Set would otherwise refuse to turn off the last toggle that is
    // on; the group's own setting is put back afterwards.
    _allowSwitchOff = true;
    // The size is read again on each pass because a listener called from Set may change the list.
    for (size_t i = 0; i < _toggles.size(); ++i) {
        if (Toggle* t = _toggles[i].Get()) {
            t->Set(false, notify);
        }
    }
    _allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    for (size_t i = 0; i < _toggles.size(); ++i) {
        Toggle* t = _toggles[i].Get();
        if (t != nullptr && t != &toggle && t->IsOn()) {
            // Written directly rather than through Set, so the keep-one-on check and a further
            // group notification are not run.
            t->_isOn = false;
            t->PlayEffect(t->_toggleTransition == Toggle::ToggleTransition::None);
            if (notify) {
                t->_onValueChanged.Invoke(false);
            }
        }
    }
}

}  // namespace engine::ui
