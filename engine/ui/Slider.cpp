/*
 * Implements two draggable value controls that work the same way: a pointer position is turned
 * into a fraction of a container rect, the fraction into a value, and the value into anchors.
 * Value changes pass through each class's Set, which stores the value, redraws, and then
 * optionally raises the event. UpdateDrag and UpdateVisuals must mirror reversed directions alike,
 * or the handle would run away from the pointer. The grab offset taken in OnPointerDown is used by
 * the drags that follow.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

// ---- Slider ------------------------------------------------------------------------------------

void Slider::SetMinValue(float v) {
    // The old value is put through Set against the new range, so it may move and raise the event:
    // with value 2, a new minimum of 5 gives 5. UpdateVisuals still has to run, because an
    // unchanged value sits at a different fraction of the new range and Set returns early for it.
    _minValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The bounds are sorted first, so a minimum above the maximum still clamps to the span between
    // them.
    const float lo = Mathf::Min(_minValue, _maxValue);
    const float hi = Mathf::Max(_minValue, _maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (_wholeNumbers) {
        v = static_cast<float>(std::nearbyint(static_cast<double>(v)));
    }
    return v;
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction to compute; it shows as 0 rather than dividing by zero.
    if (_minValue == _maxValue) {
        return 0.0f;
    }
    return Mathf::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, n));
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // Compared after clamping, so pushing past an end that is already reached stays silent.
    if (clamped == _value) {
        return;
    }
    // The value and the visuals are updated before the event, so listeners that read the slider
    // see the new state.
    _value = clamped;
    UpdateVisuals();
    if (notify) {
        _onValueChanged.Invoke(_value);
    }
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = AxisIndex();
    if (RectTransform* fill = _fillRect.Get()) {
        auto* image = dynamic_cast<Image*>(fill->GetGraphic());
        if (image != nullptr && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else {
            // The fill stretches over its parent by anchors, growing from the end where the
            // direction starts. With n = 0.25, LeftToRight spans 0 to 0.25 and RightToLeft spans
            // 0.75 to 1; the other axis stays full.
            Vector2 min{0.0f, 0.0f};
            Vector2 max{1.0f, 1.0f};
            if (Reversed()) {
                min[axis] = 1.0f - n;
            } else {
                max[axis] = n;
            }
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min{0.0f, 0.0f};
        Vector2 max{1.0f, 1.0f};
        // Equal anchors on the slide axis pin the handle to a point, leaving its length there to
        // its own size.
        min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

bool Slider::MayDrag(const PointerEventData& data) const {
    return IsActive() && IsInteractable() && data.button == InputButton::Left;
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!MayDrag(data)) {
        return;
    }
    Selectable::OnPointerDown(data);
    // Reset on each press, so an offset from an earlier grab cannot shift a press on the track.
    _grabOffset = {};
    if (RectTransform* handle = _handleRect.Get(); handle && handle->ContainsScreenPoint(data.position)) {
        Vector2 local;
        if (handle->ScreenPointToLocal(data.position, local)) {
            _grabOffset = local - handle->Rect().Center();
        }
        return;  // pressing the handle grabs it where it is
    }
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!MayDrag(data)) {
        return;
    }
    UpdateDrag(data);
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* container = nullptr;
    // The handle's parent takes precedence; the fill's parent serves sliders without a handle.
    // With neither there is nothing to measure against, and the value stays.
    if (RectTransform* handle = _handleRect.Get()) {
        container = handle->ParentRect();
    } else if (RectTransform* fill = _fillRect.Get()) {
        container = fill->ParentRect();
    }
    if (container == nullptr) {
        return;
    }
    const int axis = AxisIndex();
    const Rect rect = container->Rect();
    // Guards the division below while the container has no length.
    if (rect.Size()[axis] <= 0.0f) {
        return;
    }
    Vector2 local;
    if (!container->ScreenPointToLocal(data.position, local)) {
        return;
    }
    local = local - _grabOffset;
    // For a container from -100 to 100 and a pointer at -50, n is 50 / 200 = 0.25, which on a 0 to
    // 10 range sets 2.5. Clamping keeps a pointer beyond either end at that end.
    float n = Mathf::Clamp01((local[axis] - rect.Min()[axis]) / rect.Size()[axis]);
    if (Reversed()) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without raising the event; the explicit redraw covers the
    // case where the value did not change.
    Set(_value, false);
    UpdateVisuals();
}

// ---- Scrollbar ---------------------------------------------------------------------------------

void Scrollbar::SetSize(float size) {
    size = Mathf::Clamp01(size);
    if (size != _size) {
        _size = size;
        UpdateVisuals();
    }
}

void Scrollbar::SetNumberOfSteps(int steps) {
    // Negative counts become 0. Both 0 and 1 leave the value continuous, as Set snaps only above
    // 1.
    _steps = steps < 0 ? 0 : steps;
    Set(_value, true);
}

void Scrollbar::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    _handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // The steps include both ends, so there is one interval fewer than steps: 5 steps are 0.25
    // apart, and 0.6 becomes 2.4 intervals, rounds to 2 and gives 0.5.
    if (_steps > 1) {
        const float step = 1.0f / static_cast<float>(_steps - 1);
        v = static_cast<float>(std::nearbyint(static_cast<double>(v / step))) * step;
    }
    if (v == _value) {
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) {
        _onValueChanged.Invoke(_value);
    }
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (handle == nullptr) {
        return;
    }
    const int axis = AxisIndex();
    Vector2 min{0.0f, 0.0f};
    Vector2 max{1.0f, 1.0f};
    // The handle can only travel over the part of the track it does not cover. With value 0.5 and
    // size 0.2, move is 0.4 and the handle spans 0.4 to 0.6, so value 1 ends flush with the track.
    const float move = _value * (1.0f - _size);
    if (Reversed()) {
        min[axis] = 1.0f - move - _size;
        max[axis] = 1.0f - move;
    } else {
        min[axis] = move;
        max[axis] = move + _size;
    }
    handle->SetAnchors(min, max);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    if (!IsActive() || !IsInteractable() || data.button != InputButton::Left) {
        return;
    }
    Selectable::OnPointerDown(data);
    _grabOffset = {};
    if (RectTransform* handle = _handleRect.Get(); handle && handle->ContainsScreenPoint(data.position)) {
        Vector2 local;
        if (handle->ScreenPointToLocal(data.position, local)) {
            _grabOffset = local - handle->Rect().Center();
        }
        return;
    }
    UpdateDrag(data);  // a press on the track jumps there
}

// Nothing to prepare here: OnPointerDown has already recorded the grab offset.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (!IsActive() || !IsInteractable() || data.button != InputButton::Left) {
        return;
    }
    UpdateDrag(data);
}

void Scrollbar::UpdateDrag(const PointerEventData& data) {
    RectTransform* handle = _handleRect.Get();
    RectTransform* track = handle ? handle->ParentRect() : nullptr;
    if (track == nullptr) {
        return;
    }
    const int axis = AxisIndex();
    const Rect rect = track->Rect();
    Vector2 local;
    if (!track->ScreenPointToLocal(data.position, local)) {
        return;
    }
    local = local - _grabOffset;
    const float handleLength = rect.Size()[axis] * _size;
    const float free = rect.Size()[axis] - handleLength;
    // A handle that fills the track has no travel, so the value is kept and the division avoided.
    if (free <= 0.0f) {
        return;
    }
    // Inverse of UpdateVisuals, aiming the handle's centre at the pointer, hence the half length.
    // On a track of 100 with size 0.2, the handle is 20 and the travel 80; a pointer 50 along
    // gives (50 - 10) / 80 = 0.5.
    float v = Mathf::Clamp01((local[axis] - rect.Min()[axis] - handleLength * 0.5f) / free);
    if (Reversed()) {
        v = 1.0f - v;
    }
    SetValue(v);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine::ui
