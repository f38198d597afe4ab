#pragma once
// Selectable: base of the controls (button, toggle, slider, scrollbar). It follows the pointer
// (inside, pressed) and its interactable state - its own flag and every canvas group above it -
// and tints its target graphic for the state it is in: normal, highlighted (pointer over),
// pressed, or disabled. Tints cross-fade over fadeDuration of unscaled time.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    // The graphic that is tinted; defaults to the graphic on the same object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override { OnCanvasGroupChanged(); }
    bool IsPressed() const { return _pointerDown && _pointerInside; }
    // Applies the state's look; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    mutable Ref<Graphic> _target;
    mutable bool _targetLooked = false;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _groupsAllow = true;
};

}  // namespace engine::ui
