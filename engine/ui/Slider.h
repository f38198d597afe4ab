#pragma once
// Slider: a value between minValue and maxValue (whole numbers if asked), shown by a fill rect
// (a Filled image's fillAmount, else the rect's anchors) and a handle rect. Setting the value
// clamps it and raises OnValueChanged only when it changed; SetValueWithoutNotify does not raise.
// Pressing or dragging inside the handle's (else the fill's) container sets the value, while
// interactable; a press on the handle keeps the grab offset.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return _minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d);

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    Event<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int AxisIndex() const {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }
    bool MayDrag(const PointerEventData& data) const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Vector2 _grabOffset;
    Event<float> _onValueChanged;
};

// Scrollbar: a handle of `size` (0..1 of the track) at `value` (0..1) along its track; dragging
// the handle or pressing the track sets the value. ScrollRects drive and follow their scrollbars.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    using Direction = Slider::Direction;

    float Value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float Size() const { return _size; }
    void SetSize(float size);
    int NumberOfSteps() const { return _steps; }
    void SetNumberOfSteps(int steps);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    Event<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.useDragThreshold = false; }

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int AxisIndex() const {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }

    float _value = 0.0f;
    float _size = 0.2f;
    int _steps = 0;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _handleRect;
    Vector2 _grabOffset;
    Event<float> _onValueChanged;
};

}  // namespace engine::ui
