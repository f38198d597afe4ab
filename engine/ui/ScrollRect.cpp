/*
 * Moves a content rectangle behind a viewport by drag, inertia, spring or scrollbar. The pointer
 * handlers place the content while a drag lasts; LateUpdate then measures its speed, or after
 * release lets it coast or spring back, and finally updates the scrollbars and reports changes.
 * Both bounds are kept in the viewport's local space, and the offset and normalised-position
 * calculations read them, so UpdateBounds has to run after a move or layout change and before
 * those.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine::ui {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) {
        return v;
    }
    return GetRectTransform();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    _hScrollbar = Ref<Scrollbar>(scrollbar);
    _hScrollbarChanged = Subscription{};
    // Clearing this also makes that next update skip OnValueChanged, since there is no earlier
    // state to compare with.
    _hasPrev = false;  // the next update sizes and places it
    if (scrollbar != nullptr) {
        _hScrollbarChanged =
            scrollbar->OnValueChanged().Subscribe([this](float v) { SetNormalizedPositionOnAxis(v, 0); });
    }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    _vScrollbar = Ref<Scrollbar>(scrollbar);
    _vScrollbarChanged = Subscription{};
    _hasPrev = false;
    if (scrollbar != nullptr) {
        _vScrollbarChanged =
            scrollbar->OnValueChanged().Subscribe([this](float v) { SetNormalizedPositionOnAxis(v, 1); });
    }
}

// The first update after enabling refreshes the scrollbars and records the state without reporting
// a change.
void ScrollRect::OnEnable() {
    UiBehaviour::OnEnable();
    _hasPrev = false;
}

// Ends the drag and the coasting, so that enabling again does not resume either; OnDrag does
// nothing until a new OnBeginDrag.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    UiBehaviour::OnDisable();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = Viewport();
    RectTransform* content = _content.Get();
    if (view == nullptr || content == nullptr) {
        _viewBounds = _contentBounds = {};
        return;
    }
    _viewBounds = view->Rect();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo{Mathf::Infinity, Mathf::Infinity};
    Vector2 hi{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector3& c : corners) {
        // Going through world space takes the content's own scale and rotation into account; the
        // result is the axis-aligned box around its four corners.
        const Vector3 p = view->InverseTransformPoint(c);
        lo = Vector2::Min(lo, {p.x, p.y});
        hi = Vector2::Max(hi, {p.x, p.y});
    }
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    // Content smaller than the view behaves as if it filled it, aligned by its own pivot.
    const Vector2 pivot = content->Pivot();
    // With a view of -150..150 and content of 50..150 with pivot 1, the excess is 200, the centre
    // moves from 100 to 0 and the bounds become -150..150. They match the view, so no correction
    // is needed.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = _viewBounds.Size()[axis] - size[axis];
        if (excess > 0.0f) {
            centre[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = _viewBounds.Size()[axis];
        }
    }
    _contentBounds = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the shift that would close the gap between content and view edge if the content first
// moved by delta. For a view of 0..100 and content of 10..310 it is -10. UpdateBounds makes the
// content at least as large as the view, so a gap opens on one side at a time; the 0.001 tolerance
// absorbs rounding.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) {
        return offset;
    }
    const Vector2 min = _contentBounds.Min() + delta;
    const Vector2 max = _contentBounds.Max() + delta;
    if (_horizontal) {
        const float minOffset = _viewBounds.XMin() - min.x;
        const float maxOffset = _viewBounds.XMax() - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (_vertical) {
        const float minOffset = _viewBounds.YMin() - min.y;
        const float maxOffset = _viewBounds.YMax() - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// Keeps the current coordinate on an axis that may not scroll, and refreshes the bounds after a
// move so that later calculations see the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal) {
        position.x = current.x;
    }
    if (!_vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Stops coasting content before a drag has actually begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == InputButton::Left) {
        _velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    if (data.button != InputButton::Left || !IsActive() || _content.Get() == nullptr || view == nullptr) {
        return;
    }
    UpdateBounds();
    // If the point cannot be converted, _dragging is not set and OnDrag ignores the movement that
    // follows.
    if (!view->ScreenPointToLocal(data.position, _pointerStartLocal)) {
        return;
    }
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = Viewport();
    if (!_dragging || data.button != InputButton::Left || !IsActive() || _content.Get() == nullptr ||
        view == nullptr) {
        return;
    }
    Vector2 local;
    if (!view->ScreenPointToLocal(data.position, local)) {
        return;
    }
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so rounding does not
    // add up and returning the pointer returns the content.
    Vector2 position = _contentStart + (local - _pointerStartLocal);
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position, not from _contentStart.
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // This puts the content exactly at the edge; Elastic then gives part of the pull back. Pulled
    // 100 past the left edge of a view 100 wide, the offset is -100 and the content ends up about
    // 35.5 past the edge.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                position[axis] -= RubberDelta(offset[axis], _viewBounds.Size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == InputButton::Left) {
        _dragging = false;
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    UiSystem::Current().UpdateCanvases();  // the content's layout first
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // With no time passed nothing moves, and the division by dt below is avoided; the scrollbars
    // are still brought up to date.
    if (dt > 0.0f) {
        if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = _velocity[axis];
                    // The spring starts from the current velocity, so the release speed carries
                    // over into it. Speeds under one unit per second are cut to zero to let the
                    // motion end.
                    position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                       _elasticity, dt);
                    if (Mathf::Abs(speed) < 1.0f) {
                        speed = 0.0f;
                    }
                    _velocity[axis] = speed;
                } else if (_inertia) {
                    // Raising the rate to dt makes the slowdown independent of the frame rate: at
                    // 0.135 a speed of 1000 falls to 135 after one second, however many frames
                    // that took.
                    _velocity[axis] *= std::pow(_decelerationRate, dt);
                    if (Mathf::Abs(_velocity[axis]) < 1.0f) {
                        _velocity[axis] = 0.0f;
                    }
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0.0f;
                }
            }
            if (_movementType == MovementType::Clamped) {
                // Coasting may have carried the new position past an edge, so the correction is
                // worked out again for it before the content moves.
                offset = CalculateOffset(position - content->AnchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (_dragging && _inertia) {
            const Vector2 moved = (content->AnchoredPosition() - _prevPosition) / dt;
            // Smooths the drag speed over several frames. At a dt of 1/60 the newest movement
            // weighs one sixth, and from 0.1 seconds it replaces the old value. Holding still
            // before release therefore lets the speed fade.
            _velocity = Vector2::LerpUnclamped(_velocity, moved, Mathf::Clamp01(dt * 10.0f));
        }
    }
    if (!_hasPrev || _viewBounds != _prevViewBounds || _contentBounds != _prevContentBounds ||
        content->AnchoredPosition() != _prevPosition) {
        UpdateScrollbars(offset);
        if (_hasPrev) {
            _onValueChanged.Invoke(NormalizedPosition());
        }
        // Stored after the handlers have run, so a move they make through SetNormalizedPosition is
        // not reported again in the next update.
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        _prevPosition = content->AnchoredPosition();
        _hasPrev = true;
    }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    const float content = _contentBounds.Size()[axis];
    const float view = _viewBounds.Size()[axis];
    // With nothing to scroll the division below could be by zero, so the answer is just one end or
    // the other.
    if (content <= view || Mathf::Approximately(content, view)) {
        return _viewBounds.Min()[axis] > _contentBounds.Min()[axis] ? 1.0f : 0.0f;
    }
    // For a view of 0..100 and content of -50..250 this is 50 / 200 = 0.25. Content stretched past
    // an edge gives a value outside 0..1.
    return (_viewBounds.Min()[axis] - _contentBounds.Min()[axis]) / (content - view);
}

Vector2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

// The inverse of NormalizedOnAxis: with 200 hidden and a view starting at 0, a value of 0.25 puts
// the content's near edge at -50. It does not consult the horizontal and vertical switches, so it
// also moves an axis that cannot be dragged.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    // Pending layout may change the content's size, so it has to be settled before the hidden
    // length is measured.
    UiSystem::Current().UpdateCanvases();
    UpdateBounds();
    const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
    const float contentMin = _viewBounds.Min()[axis] - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float target = anchored[axis] + contentMin - _contentBounds.Min()[axis];
    // Differences up to 0.01 are ignored, which also leaves the velocity as it was.
    if (Mathf::Abs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        content->SetAnchoredPosition(anchored);
        _velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = _hScrollbar.Get()) {
        // The handle shows the visible fraction and shrinks on overstretch: a view of 100 over
        // content of 400 gives 0.25, and 20 past the edge gives 0.2.
        const float size =
            _contentBounds.width > 0.0f
                ? Mathf::Clamp01((_viewBounds.width - Mathf::Abs(offset.x)) / _contentBounds.width)
                : 1.0f;
        h->SetSize(size);
        // Set without notifying, because the scrollbar's change event would come back into
        // SetNormalizedPositionOnAxis and could stop the motion.
        h->SetValueWithoutNotify(NormalizedOnAxis(0));
    }
    if (Scrollbar* v = _vScrollbar.Get()) {
        const float size =
            _contentBounds.height > 0.0f
                ? Mathf::Clamp01((_viewBounds.height - Mathf::Abs(offset.y)) / _contentBounds.height)
                : 1.0f;
        v->SetSize(size);
        v->SetValueWithoutNotify(NormalizedOnAxis(1));
    }
}

}  // namespace engine::ui
