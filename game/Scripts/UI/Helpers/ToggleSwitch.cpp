/*
 * Keeps an on/off state and shows it through a label and a slider that runs from 0 to 1. A click
 * goes through Toggle to SetStateAndStartAnimation, which stores the state, tells listeners and
 * starts the slide. SetStateNoAnimation places the handle at once and does not raise
 * OnValueChanged. Both setters stop the running tween first, so an old slide cannot pull the
 * handle away from the new state.
 */
#include "game/Scripts/UI/Helpers/ToggleSwitch.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace fendrel {

namespace {
constexpr float kSwitchSeconds = 0.25f;
}

void ToggleSwitch::SetSlider(engine::ui::Slider* slider, float sliderValue) {
    _slider = slider;
    _sliderValue = sliderValue;
    if (slider == nullptr) {
        return;
    }
    slider->SetInteractable(false);
    engine::ui::ColorBlock colors = slider->Colors();
    // The slider is made non-interactable, so the disabled colour is the one that would tint it;
    // white leaves its graphics as they are.
    colors.disabledColor = engine::Color::White();
    slider->SetColors(colors);
    slider->SetTransition(engine::ui::Selectable::Transition::None);
    slider->SetValueWithoutNotify(_sliderValue);
}

void ToggleSwitch::OnDestroy() {
    _switchTween.Kill();
}

void ToggleSwitch::OnPointerClick(engine::ui::PointerEventData&) {
    Toggle();
}

void ToggleSwitch::Toggle() {
    SetStateAndStartAnimation(!_currentValue);
}

void ToggleSwitch::SetLabelText() {
    if (engine::ui::Text* label = _label.Get()) {
        label->SetText(_currentValue ? "On" : "Off");
    }
}

void ToggleSwitch::SetStateAndStartAnimation(bool state) {
    _previousValue = _currentValue;
    _currentValue = state;
    _switchTween.Kill();
    SetLabelText();
    // Listeners hear of the new state before the slide starts, not when the handle arrives.
    OnValueChanged.Invoke(_currentValue);
    engine::ui::Slider* slider = _slider.Get();
    if (slider == nullptr) {
        return;
    }
    const float end = _currentValue ? 1.0f : 0.0f;
    engine::Ref<engine::ui::Slider> target(slider);
    _switchTween = engine::ui::DOValue(*slider, end, kSwitchSeconds)
                       .SetEase(engine::Ease::InCubic)
                       .OnComplete([target, end] {
                           // The reference is checked because the slider may be gone by the time
                           // the tween completes.
                           if (target) {
                               target->SetValue(end);
                           }
                       });
}

void ToggleSwitch::SetStateNoAnimation(bool state) {
    _previousValue = _currentValue;
    _currentValue = state;
    _switchTween.Kill();
    if (engine::ui::Slider* slider = _slider.Get()) {
        slider->SetValue(_currentValue ? 1.0f : 0.0f);
        // The layout is rebuilt at once, so the handle's new place does not wait for the next
        // layout pass.
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&slider->GetTransform())) {
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
    SetLabelText();
}

}  // namespace fendrel
