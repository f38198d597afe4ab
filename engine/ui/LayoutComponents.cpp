/*
 * Lets single UI nodes influence their own layout: by overriding reported sizes, by fitting to
 * their content or by holding an aspect ratio. A changed setting marks the node's rectangle for a
 * layout rebuild, and the new sizes are applied when a pass calls the fitting methods. Those
 * methods write straight to the node's own rectangle, taking their input from LayoutUtility or
 * from the parent's size.
 */
#include "engine/core/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine::ui {

namespace {
// Inactive components are skipped without losing the change, because OnEnable marks the rectangle
// again and the rebuild reads the current fields.
void MarkFor(const UiBehaviour& behaviour) {
    if (!behaviour.IsActive()) {
        return;
    }
    if (RectTransform* rect = behaviour.GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}
}  // namespace

// ---- LayoutElement -----------------------------------------------------------------------------

void LayoutElement::SetDirty() {
    MarkFor(*this);
}

void LayoutElement::OnEnable() {
    UiBehaviour::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable() {
    UiBehaviour::OnDisable();
    // Marks the rectangle directly rather than through SetDirty, whose IsActive test could drop
    // the request while the component is being disabled. Without it the old sizes would linger.
    if (RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

// ---- ContentSizeFitter -------------------------------------------------------------------------

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode != _fit[0]) {
        _fit[0] = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode != _fit[1]) {
        _fit[1] = mode;
        SetDirty();
    }
}

void ContentSizeFitter::SetDirty() {
    MarkFor(*this);
}

void ContentSizeFitter::OnEnable() {
    UiBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    UiBehaviour::OnDisable();
    if (RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

// axis indexes _fit and is cast to Axis, so 0 must mean horizontal and 1 vertical in both. Any
// mode other than Unconstrained and MinSize takes the preferred size.
void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || _fit[axis] == FitMode::Unconstrained) {
        return;
    }
    const Axis a = static_cast<Axis>(axis);
    const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, a)
                                                      : LayoutUtility::GetPreferredSize(*rect, a);
    rect->SetSizeWithCurrentAnchors(a, size);
}

// ---- AspectRatioFitter -------------------------------------------------------------------------

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (mode != _mode) {
        _mode = mode;
        SetDirty();
    }
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // The ratio is width over height and is used as a divisor, so zero, negatives and NaN are
    // refused and the old value stays.
    if (!(ratio > 0.0f)) {
        Log::Error("AspectRatioFitter on '{}': aspect ratio {} must be above 0", Name(), ratio);
        return;
    }
    if (ratio != _aspectRatio) {
        _aspectRatio = ratio;
        SetDirty();
    }
}

void AspectRatioFitter::SetDirty() {
    MarkFor(*this);
}

void AspectRatioFitter::OnEnable() {
    UiBehaviour::OnEnable();
    SetDirty();
}

void AspectRatioFitter::OnDisable() {
    UiBehaviour::OnDisable();
    if (RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void AspectRatioFitter::UpdateRect() {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || _mode == AspectMode::None) {
        return;
    }
    switch (_mode) {
        case AspectMode::WidthControlsHeight:
            // A width of 320 at ratio 1.6 gives a height of 200.
            rect->SetSizeWithCurrentAnchors(Axis::Vertical, rect->Rect().width / _aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(Axis::Horizontal, rect->Rect().height * _aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const RectTransform* parent = rect->ParentRect();
            // Without a parent rectangle the size is taken as zero.
            const Vector2 parentSize = parent ? parent->Rect().Size() : Vector2{};
            Vector2 size = parentSize;
            // The parent is wider than the ratio: fitting keeps its height, enveloping its width.
            const bool parentWider = parentSize.y * _aspectRatio < parentSize.x;
            // For a 400 by 200 parent and ratio 1, fitting gives 200 by 200 and enveloping 400 by
            // 400.
            if (parentWider == (_mode == AspectMode::FitInParent)) {
                size.x = size.y * _aspectRatio;
            } else {
                size.y = size.x / _aspectRatio;
            }
            // The anchors stretch over the whole parent, so the size is given as a difference from
            // the parent's: 200 by 200 inside 400 by 200 is passed as (-200, 0).
            rect->SetAnchorsPositionAndSize({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, size - parentSize);
            break;
        }
        case AspectMode::None:
            break;
    }
}

}  // namespace engine::ui
