/*
 * Keeps a canvas's screen rectangle, scale and draw list in step with its settings and its place
 * in the hierarchy. Setters and lifecycle hooks report changes to the UiSystem, and content
 * changes also raise a dirty flag that Rebuild clears after refilling the draw list and raycast
 * entries. Whether a canvas is a root is worked out from its ancestors on each call, so
 * reparenting needs no cached flag to be reset. Only a root takes its rectangle from the screen,
 * and nested canvases read the root's scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == _renderMode) {
        return;
    }
    _renderMode = mode;
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->OnCanvasChanged();
    }
}

void Canvas::SetOverrideSorting(bool value) {
    if (value == _overrideSorting) {
        return;
    }
    // Both the unit this canvas leaves and the one it joins change.
    if (RectTransform* rect = GetRectTransform()) {
        rect->MarkCanvasDirty();
        if (RectTransform* parent = rect->ParentRect()) {
            parent->MarkCanvasDirty();
        }
    }
    _overrideSorting = value;
    MarkDirty();
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->OnCanvasChanged();
    }
}

void Canvas::SetSortingOrder(int order) {
    if (order == _sortingOrder) {
        return;
    }
    _sortingOrder = order;
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->OnCanvasChanged();
    }
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return root ? root->_scaleFactor : _scaleFactor;
}

// Zero, negative and NaN factors all fail the comparison and become 1, which keeps the later
// division by the scale valid. A CanvasScaler on the same object replaces this value inside
// UpdateRootRect.
void Canvas::SetScaleFactor(float factor) {
    _scaleFactor = factor > 0.0f ? factor : 1.0f;
    if (IsActive() && IsRootCanvas()) {
        UiSystem& system = UiSystem::Current();
        UpdateRootRect(system.ScreenWidth(), system.ScreenHeight());
    }
}

// Any canvas component on an ancestor makes this one nested, whether or not that component is
// enabled.
bool Canvas::IsRootCanvas() const {
    const RectTransform* rect = GetRectTransform();
    for (const RectTransform* r = rect ? rect->ParentRect() : nullptr; r != nullptr; r = r->ParentRect()) {
        if (r->GetCanvasComponent() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    const RectTransform* rect = GetRectTransform();
    // Runs to the top without stopping at the first hit, so the outermost canvas wins; with no
    // canvas above, the result is this one.
    for (const RectTransform* r = rect ? rect->ParentRect() : nullptr; r != nullptr; r = r->ParentRect()) {
        if (r->GetCanvasComponent() != nullptr) {
            root = r->GetCanvasComponent();
        }
    }
    return const_cast<Canvas*>(root);
}

void Canvas::MarkDirty() {
    _dirty = true;
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->MarkAnyDirty();
    }
}

void Canvas::ForceUpdateCanvases() {
    UiSystem& system = UiSystem::Current();
    // Listeners go first so that what they change is still picked up by the update that follows.
    system.WillRenderCanvases().Invoke();
    system.UpdateCanvases();
}

void Canvas::Awake() {
    if (RectTransform* rect = GetRectTransform()) {
        rect->_canvas = this;
    }
}

void Canvas::OnEnable() {
    UiBehaviour::OnEnable();
    UiSystem& system = UiSystem::Current();
    system.RegisterCanvas(*this);
    if (IsRootCanvas()) {
        UpdateRootRect(system.ScreenWidth(), system.ScreenHeight());
    }
    MarkDirty();
    if (RectTransform* rect = GetRectTransform()) {
        rect->MarkCanvasDirty();
    }
}

void Canvas::OnDisable() {
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->UnregisterCanvas(*this);
    }
    if (RectTransform* rect = GetRectTransform()) {
        rect->MarkCanvasDirty();
    }
    UiBehaviour::OnDisable();
}

void Canvas::OnDestroy() {
    // Clears the link only while it still points here, so a canvas that has since taken the place
    // on this rect keeps it.
    if (RectTransform* rect = GetRectTransform(); rect && rect->_canvas == this) {
        rect->_canvas = nullptr;
    }
}

void Canvas::OnTransformParentChanged() {
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->OnCanvasChanged();
        // A nested canvas moved out from under its parent canvas may have just become a root and
        // then needs the screen's rectangle.
        if (IsActive() && IsRootCanvas()) {
            UpdateRootRect(system->ScreenWidth(), system->ScreenHeight());
        }
    }
    MarkDirty();
}

// Example: a 1920x1080 screen at scale 2 gives a size of 960x540 units, a local scale of 2 and a
// position of (960, 540), so the rectangle covers the screen exactly. The centred pivot is what
// makes the screen centre the right position.
void Canvas::UpdateRootRect(int screenWidth, int screenHeight) {
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !IsRootCanvas()) {
        return;
    }
    float scale = _scaleFactor;
    for (UiBehaviour* b : rect->Behaviours()) {
        if (auto* scaler = dynamic_cast<CanvasScaler*>(b)) {
            scale = scaler->ComputeScaleFactor(screenWidth, screenHeight);
            break;
        }
    }
    // Written as a negated test so that NaN from a scaler also falls back to 1.
    if (!(scale > 0.0f)) {
        scale = 1.0f;
    }
    const bool rescaled = scale != _scaleFactor;
    _scaleFactor = scale;
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({w / scale, h / scale});
    if (rect->LocalScale() != Vector3{scale, scale, scale}) {
        rect->SetLocalScale({scale, scale, scale});
    }
    const Vector3 centre{w * 0.5f, h * 0.5f, 0.0f};
    if (rect->Position() != centre) {
        rect->SetPosition(centre);
    }
    if (rescaled) {
        MarkDirty();
    }
}

void Canvas::Rebuild() {
    _drawList.Clear();
    _raycastables.clear();
    if (RectTransform* rect = GetRectTransform()) {
        CanvasBuilder builder(_drawList, _raycastables, ScaleFactor());
        // The build starts at this node, so groups and masks above it must be gathered first; a
        // nested canvas drawn as its own unit would otherwise lose its ancestors' fading and
        // clipping.
        builder.Build(*rect, CanvasBuilder::InheritedState(*rect));
    }
    _drawList.KeepRoom();
    _dirty = false;
}

}  // namespace engine::ui
