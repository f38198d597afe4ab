/*
 * Draws a layer with a stencilled hole over another rectangle, and tints meshes with a two-colour
 * gradient. Draw records the hole's corners, and a callback before canvas rendering compares them
 * with the current ones to decide whether the layer must be rebuilt. The gradient works
 * separately: changing it dirties the Graphic on the same object, and ModifyMesh multiplies the
 * colours into the vertices.
 */
#include "engine/ui/CutoutMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void CutoutMask::SetHole(RectTransform* hole) {
    _hole = Ref<RectTransform>(hole);
    SetVerticesDirty();
}

bool CutoutMask::HoleActive() const {
    const RectTransform* hole = _hole.Get();
    return hole != nullptr && hole->GetGameObject().ActiveInHierarchy();
}

bool CutoutMask::IsRaycastLocationValid(Vector2 screenPoint) const {
    // HoleActive is tested first because it also covers a null hole, which makes the dereference
    // valid.
    return !(HoleActive() && _hole->ContainsScreenPoint(screenPoint));
}

void CutoutMask::OnEnable() {
    Graphic::OnEnable();
    // A hole in another canvas moves without telling this one: check before every canvas update.
    _beforeRender = UiSystem::Current().WillRenderCanvases().Subscribe([this] {
        if (HoleMoved()) {
            SetVerticesDirty();
        }
    });
}

void CutoutMask::OnDisable() {
    // The callback captures this, so the subscription is dropped before the rest of the teardown.
    _beforeRender = Subscription{};
    Graphic::OnDisable();
}

bool CutoutMask::HoleMoved() {
    if (!HoleActive()) {
        return false;
    }
    Vector3 corners[4];
    _hole->GetWorldCorners(corners);
    bool moved = false;
    for (int i = 0; i < 4; ++i) {
        moved = moved || corners[i] != _drawnCorners[i];
    }
    return moved;
}

void CutoutMask::Draw(CanvasBuilder& builder, const DrawState& state) {
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    if (!HoleActive()) {
        Graphic::Draw(builder, state);
        return;
    }
    RectTransform& hole = *_hole;
    // Saved at draw time as the baseline for HoleMoved; without it the layer would be marked dirty
    // before every canvas update.
    hole.GetWorldCorners(_drawnCorners);
    _holeMesh.Clear();
    _holeMesh.AddRect(hole.Rect(), {0.0f, 0.0f, 1.0f, 1.0f}, Color::White());
    // Inverted, so the content that follows is kept outside the shape instead of inside it.
    builder.BeginMask(true);
    // The hole's own matrix places the quad, which carries over its rotation and scale. Alpha is
    // fixed at 1 rather than state.alpha, so fading the layer does not affect the cut.
    builder.AddMesh(_holeMesh, hole.LocalToWorldMatrix(), Color::White(), 1.0f, nullptr, state);
    builder.EndMaskShape();
    builder.AddMesh(Mesh(), toWorld, TintColor(), state.alpha, MainTexture(), state);
    builder.EndMask();
}

// ---- GradientEffect ----------------------------------------------------------------------------

void GradientEffect::SetDirection(Direction direction) {
    if (direction != _direction) {
        _direction = direction;
        Refresh();
    }
}

void GradientEffect::SetColors(const Color& from, const Color& to) {
    if (from == _from && to == _to) {
        return;
    }
    _from = from;
    _to = to;
    Refresh();
}

void GradientEffect::OnEnable() {
    UiBehaviour::OnEnable();
    Refresh();
}

void GradientEffect::OnDisable() {
    UiBehaviour::OnDisable();
    // Refreshed on disable too, so the graphic rebuilds its mesh without the gradient.
    Refresh();
}

void GradientEffect::Refresh() {
    if (Graphic* graphic = GetComponent<Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

void GradientEffect::ModifyMesh(UiMesh& mesh) {
    if (mesh.VertexCount() == 0) {
        return;
    }
    // Bounds cover the whole mesh, so the gradient runs once across it rather than restarting per
    // quad. Changing colours leaves positions alone, so one measurement serves the loop.
    const Rect bounds = mesh.Bounds();
    for (UiVertex& v : mesh.Vertices()) {
        float t = 0.0f;
        if (_direction == Direction::Vertical) {
            // Measured down from the top: with y from 0 to 40, a vertex at 30 gets t = 0.25, a
            // quarter of the way to the second colour. A mesh without height uses the first colour
            // throughout.
            t = bounds.height > 0.0f ? (bounds.YMax() - v.position.y) / bounds.height : 0.0f;
        } else {
            t = bounds.width > 0.0f ? (v.position.x - bounds.XMin()) / bounds.width : 0.0f;
        }
        v.color = v.color * Color::LerpUnclamped(_from, _to, Mathf::Clamp01(t));
    }
}

}  // namespace engine::ui
