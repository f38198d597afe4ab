/*
 * Keeps a graphic's mesh, tint and cross-fade up to date and tells the canvas when to redraw. A
 * change to geometry or colour marks the mesh dirty, and EnsureMesh rebuilds it when it is next
 * needed. The tint is applied at drawing, so changing it marks only the canvas. Enabling claims
 * the RectTransform's single graphic slot, and disabling gives it back.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Rect UiMesh::Bounds() const {
    // An empty mesh has no first vertex to start from and gets a default rectangle.
    if (_vertices.empty()) {
        return {};
    }
    Vector2 lo = _vertices[0].position;
    Vector2 hi = lo;
    for (const UiVertex& v : _vertices) {
        lo = Vector2::Min(lo, v.position);
        hi = Vector2::Max(hi, v.position);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

void Graphic::SetColor(const engine::Color& color) {
    if (color == _color) {
        return;
    }
    _color = color;
    // The default mesh stores the colour in its vertices, so a new colour needs a rebuild, unlike
    // a new tint.
    SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) {
    engine::Color c = _color;
    c.a = alpha;
    SetColor(c);
}

void Graphic::SetRaycastTarget(bool value) {
    if (value == _raycastTarget) {
        return;
    }
    _raycastTarget = value;
    if (RectTransform* rect = GetRectTransform()) {
        rect->MarkCanvasDirty();
    }
}

void Graphic::SetTintColor(const engine::Color& tint) {
    // Stops a fade even when the tint already matches; otherwise its next step would move the tint
    // away again.
    _fade.running = false;
    if (tint == _tint) {
        return;
    }
    _tint = tint;
    if (RectTransform* rect = GetRectTransform()) {
        rect->MarkCanvasDirty();
    }
}

void Graphic::CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale,
                             bool useAlpha) {
    // Without `useAlpha` the tint keeps the alpha it has now, not the one a running fade was
    // heading for.
    const engine::Color to = useAlpha ? target : engine::Color{target.r, target.g, target.b, _tint.a};
    // A zero duration or an inactive graphic jumps straight to the target. This also keeps
    // StepFade from dividing by zero.
    if (duration <= 0.0f || !IsActive()) {
        SetTintColor(to);
        return;
    }
    if (to == _tint) {
        _fade.running = false;
        return;
    }
    // A running fade is redirected in place, starting from the tint it has reached; only a fresh
    // one is handed to UiSystem.
    const bool wasRunning = _fade.running;
    _fade = Fade{_tint, to, 0.0f, duration, ignoreTimeScale, true};
    if (!wasRunning) {
        UiSystem::Current().StartFade(*this);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor({_tint.r, _tint.g, _tint.b, alpha}, duration, ignoreTimeScale, true);
}

bool Graphic::StepFade(float scaledDelta, float unscaledDelta) {
    if (!_fade.running) {
        return false;
    }
    _fade.elapsed += _fade.unscaled ? unscaledDelta : scaledDelta;
    // With a duration of 0.2, an elapsed 0.05 gives t = 0.25. Clamping makes a long frame end on
    // the target instead of beyond it.
    const float t = Mathf::Clamp01(_fade.elapsed / _fade.duration);
    _tint = engine::Color::Lerp(_fade.from, _fade.to, t);
    if (RectTransform* rect = GetRectTransform()) {
        rect->MarkCanvasDirty();
    }
    if (t >= 1.0f) {
        _fade.running = false;
    }
    return _fade.running;
}

void Graphic::SetVerticesDirty() {
    _meshDirty = true;
    if (RectTransform* rect = GetRectTransform()) {
        rect->MarkCanvasDirty();
    }
}

void Graphic::SetLayoutDirty() {
    // Nothing is lost by skipping an inactive graphic: OnEnable marks everything dirty.
    if (!IsActive()) {
        return;
    }
    if (RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

const UiMesh& Graphic::Mesh() {
    const Canvas* canvas = GetCanvas();
    EnsureMesh(canvas ? canvas->ScaleFactor() : 1.0f);
    return _mesh;
}

Canvas* Graphic::GetCanvas() const {
    RectTransform* rect = GetRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

void Graphic::OnEnable() {
    UiBehaviour::OnEnable();
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    // A second graphic on the same rectangle stays enabled but does not take the slot.
    if (rect->_graphic != nullptr && rect->_graphic != this) {
        Log::Warning("'{}' has two graphics; only the first one enabled draws", Name());
    } else {
        rect->_graphic = this;
    }
    SetAllDirty();
}

void Graphic::OnDisable() {
    RectTransform* rect = GetRectTransform();
    if (rect != nullptr) {
        // Only the owner may clear the slot, or disabling a second graphic would stop the first
        // from drawing.
        if (rect->_graphic == this) {
            rect->_graphic = nullptr;
        }
        rect->MarkCanvasDirty();
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
    _depth = -1;
    _fade.running = false;
    UiBehaviour::OnDisable();
}

void Graphic::OnDestroy() {
    _fade.running = false;
}

void Graphic::EnsureMesh(float canvasScale) {
    // A scale change alone forces a rebuild only for graphics that depend on it.
    if (!_meshDirty && (!DependsOnCanvasScale() || canvasScale == _builtScale)) {
        return;
    }
    // Cleared before populating, so a SetVerticesDirty call made during the build still counts for
    // the next one.
    _meshDirty = false;
    _builtScale = canvasScale;
    _mesh.Clear();
    OnPopulateMesh(_mesh);
    if (RectTransform* rect = GetRectTransform(); rect && (rect->Roles() & RectTransform::kModifier)) {
        // Modifiers run in the order of Behaviours(), each working on the result of the one
        // before.
        for (UiBehaviour* b : rect->Behaviours()) {
            if (IMeshModifier* modifier = b->Roles().modifier) {
                modifier->ModifyMesh(_mesh);
            }
        }
    }
    // Taken last, because modifiers may move or add vertices.
    _meshBounds = _mesh.Bounds();
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    if (RectTransform* rect = GetRectTransform()) {
        mesh.AddRect(rect->Rect(), {0.0f, 0.0f, 1.0f, 1.0f}, _color);
    }
}

void Graphic::Draw(CanvasBuilder& builder, const DrawState& state) {
    builder.AddMesh(_mesh, GetTransform().LocalToWorldMatrix(), _tint, state.alpha, MainTexture(), state);
}

}  // namespace engine::ui
