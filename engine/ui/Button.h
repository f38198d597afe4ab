#pragma once
// Button: raises OnClick when tapped (press and release on it, no drag) while interactable.
// Invoke() runs the same click from code: it does not care what lies over the button or where the
// pointer is (an overlay passing a tap through to it), but a button that is inactive or not
// interactable ignores it, as it ignores taps. OnClick().Invoke() calls the listeners regardless.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& OnClick() { return _onClick; }
    void Invoke();

    void OnPointerClick(PointerEventData& data) override;

private:
    Event<> _onClick;
};

}  // namespace engine::ui
