#pragma once
// An On/Off switch drawn by a slider: a tap flips it, names the state on its label and slides the
// handle over in 0.25 s. A tap while the handle slides flips it back from where it stands.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace fendrel {

class ToggleSwitch final : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    bool CurrentValue() const { return _currentValue; }
    void SetCurrentValue(bool value) { _currentValue = value; }

    void Toggle();
    void SetStateAndStartAnimation(bool state);
    void SetStateNoAnimation(bool state);
    void OnPointerClick(engine::ui::PointerEventData& data) override;

    engine::Event<bool> OnValueChanged;

    // Scene data. The slider only draws the switch: it takes no input and keeps its colour.
    void SetLabel(engine::ui::Text* label) { _label = label; }
    void SetSlider(engine::ui::Slider* slider, float sliderValue);

private:
    void OnDestroy() override;
    void SetLabelText();

    engine::Ref<engine::ui::Text> _label;
    engine::Ref<engine::ui::Slider> _slider;
    float _sliderValue = 0.0f;
    bool _currentValue = false;
    bool _previousValue = false;
    engine::Tween _switchTween;
};

}  // namespace fendrel
