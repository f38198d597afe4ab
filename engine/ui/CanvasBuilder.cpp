/*
 * Flattens one canvas's hierarchy into draw commands, vertices and raycast entries. Build walks
 * the tree depth first, parents before children, passing down alpha, raycast blocking and clip.
 * Each visible graphic gets the next depth and draws itself through AddMesh and the mask calls,
 * which append to the shared list. Order in that list is paint order, so meshes merge only with
 * the command directly before them.
 */
#include "engine/ui/CanvasBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A group that ignores its parents replaces the inherited values, others combine with them: alpha
// 0.5 under 0.5 gives 0.25, but stays 0.5 when ignoring. Masks are outside this choice and always
// narrow the clip.
void ApplyNodeState(const RectTransform& node, DrawState& state) {
    if (const CanvasGroup* group = node.GetCanvasGroup()) {
        if (group->IgnoreParentGroups()) {
            state.alpha = group->Alpha();
            state.blocksRaycasts = group->BlocksRaycasts();
        } else {
            state.alpha *= group->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
    }
    if (const RectMask2D* mask = node.GetRectMask()) {
        const Rect clip = mask->ScreenClipRect();
        state.clip = state.clipped ? state.clip.Intersect(clip) : clip;
        state.clipped = true;
    }
}

DrawState CanvasBuilder::InheritedState(const RectTransform& node) {
    // Groups multiply up to the first that ignores its parents; masks intersect all the way.
    DrawState state;
    bool groupsDone = false;
    // Starts at the parent because Visit applies the node's own group and mask; including them
    // here would count its alpha twice.
    for (const RectTransform* r = node.ParentRect(); r != nullptr; r = r->ParentRect()) {
        if (const CanvasGroup* group = r->GetCanvasGroup(); group && !groupsDone) {
            state.alpha *= group->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
            // Set after the group's own values are applied, so the ignoring group still counts and
            // only those above it are left out.
            groupsDone = group->IgnoreParentGroups();
        }
        if (const RectMask2D* mask = r->GetRectMask()) {
            const Rect clip = mask->ScreenClipRect();
            state.clip = state.clipped ? state.clip.Intersect(clip) : clip;
            state.clipped = true;
        }
    }
    return state;
}

void CanvasBuilder::Build(RectTransform& canvasRoot, const DrawState& initial) {
    _depth = 0;
    Visit(canvasRoot, initial, true);
}

// The state comes by value, so what a node adds reaches its descendants but not its siblings.
// isRoot exempts the starting canvas from the nested-canvas test, which would otherwise end the
// build of an overrideSorting canvas at its first node.
void CanvasBuilder::Visit(RectTransform& node, DrawState state, bool isRoot) {
    if (!node.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = node.GetCanvasComponent(); canvas != nullptr && !isRoot) {
        if (canvas->OverrideSorting() || !canvas->IsActiveAndEnabled()) {
            return;  // drawn as its own unit, or hidden
        }
    }
    ApplyNodeState(node, state);
    if (Graphic* graphic = node.GetGraphic()) {
        VisitGraphic(*graphic, node, state);
    }
    const auto& children = node.RectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        Visit(*children[i], state, false);
    }
}

void CanvasBuilder::VisitGraphic(Graphic& graphic, RectTransform& node, const DrawState& state) {
    // Stays -1 if the graphic is culled below, so a depth from an earlier build does not linger.
    graphic._depth = -1;
    // Has to come before the bounds are worked out, since they read the mesh.
    graphic.EnsureMesh(_scale);
    // Screen bounds of the rectangle and of what the mesh draws outside it (overflowing text).
    Rect local = node.Rect();
    if (graphic._mesh.VertexCount() > 0) {
        const Rect& mesh = graphic._meshBounds;
        local = Rect::MinMax(Mathf::Min(local.XMin(), mesh.XMin()), Mathf::Min(local.YMin(), mesh.YMin()),
                             Mathf::Max(local.XMax(), mesh.XMax()), Mathf::Max(local.YMax(), mesh.YMax()));
    }
    const Matrix4x4& m = node.LocalToWorldMatrix();
    const Vector2 corners[4] = {
        local.Min(), {local.XMin(), local.YMax()}, local.Max(), {local.XMax(), local.YMin()}};
    Vector2 lo{Mathf::Infinity, Mathf::Infinity};
    Vector2 hi{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector2& c : corners) {
        // Local z is 0, so the matrix's third column drops out. Taking the extremes of all four
        // corners handles rotation: a 100x100 square turned by 45 degrees gets bounds of about
        // 141x141, and raycast entries carry this box, not the turned shape.
        const Vector2 w{m.m[0] * c.x + m.m[4] * c.y + m.m[12], m.m[1] * c.x + m.m[5] * c.y + m.m[13]};
        lo = Vector2::Min(lo, w);
        hi = Vector2::Max(hi, w);
    }
    Rect bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    if (state.clipped) {
        if (!bounds.Overlaps(state.clip)) {
            return;  // culled: neither drawn nor hit
        }
        bounds = bounds.Intersect(state.clip);
    }
    // Culled graphics have already returned, so depths run without gaps in draw order, starting at
    // 0 for each build.
    graphic._depth = _depth++;
    graphic.Draw(*this, state);
    if (graphic.RaycastTarget() && state.blocksRaycasts) {
        _raycastables.push_back({&graphic, bounds});
    }
}

// Reuses the last command when texture and clip match. Looking further back would paint the new
// mesh beneath what was drawn in between. The caller must append its vertices before another
// command is added, as a command covers one contiguous run, and the returned reference may not
// survive the next addition to the command list.
UiDrawCommand& CanvasBuilder::CommandFor(const Texture* texture, const DrawState& state) {
    if (!_list.commands.empty()) {
        UiDrawCommand& last = _list.commands.back();
        // The clip rectangle matters only when both are clipped; unclipped commands match whatever
        // their rectangles hold.
        const bool sameClip = last.clipped == state.clipped && (!state.clipped || last.clip == state.clip);
        if (last.op == UiDrawOp::Quads && last.texture == texture && sameClip) {
            return last;
        }
    }
    UiDrawCommand command;
    command.texture = texture;
    command.clipped = state.clipped;
    command.clip = state.clip;
    command.firstVertex = static_cast<uint32_t>(_list.vertices.size());
    _list.commands.push_back(command);
    return _list.commands.back();
}

// The marker also ends batching: CommandFor merges only into Quads, so meshes on either side of a
// mask boundary stay in separate commands.
void CanvasBuilder::AddOp(UiDrawOp op, bool inverted) {
    UiDrawCommand command;
    command.op = op;
    command.inverted = inverted;
    command.firstVertex = static_cast<uint32_t>(_list.vertices.size());
    _list.commands.push_back(command);
}

void CanvasBuilder::BeginMask(bool inverted) {
    AddOp(UiDrawOp::BeginMask, inverted);
    // Until EndMaskShape, AddMesh keeps fully transparent meshes, because an invisible graphic can
    // still define the mask's shape.
    _inMaskShape = true;
}

void CanvasBuilder::EndMaskShape() {
    AddOp(UiDrawOp::EndMaskShape, false);
    _inMaskShape = false;
}

void CanvasBuilder::EndMask() {
    AddOp(UiDrawOp::EndMask, false);
}

void CanvasBuilder::AddMesh(const UiMesh& mesh, const Matrix4x4& toWorld, const Color& tint, float alpha,
                            const Texture* texture, const DrawState& state) {
    const float a = alpha * tint.a;
    // Returning before CommandFor means skipped meshes neither leave an empty command behind nor
    // split a batch.
    if (mesh.VertexCount() == 0 || (!_inMaskShape && a <= 0.0f)) {
        return;
    }
    UiDrawCommand& command = CommandFor(texture, state);
    const float* m = toWorld.m;
    // Clamps, then rounds to nearest: 0.5 becomes 128, and a tint that pushes a channel above 1
    // stays at 255 instead of wrapping.
    auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    // Meshes are mostly runs of one colour: convert a colour once per run.
    Color last{-1.0f, 0.0f, 0.0f, 0.0f};
    Color32 packed;
    const size_t first = _list.vertices.size();
    _list.vertices.resize(first + mesh.VertexCount());
    Vertex2D* out = _list.vertices.data() + first;
    for (const UiVertex& v : mesh.Vertices()) {
        if (v.color != last) {
            last = v.color;
            packed = {byte(v.color.r * tint.r), byte(v.color.g * tint.g), byte(v.color.b * tint.b),
                      byte(v.color.a * a)};
        }
        out->position = {m[0] * v.position.x + m[4] * v.position.y + m[12],
                         m[1] * v.position.x + m[5] * v.position.y + m[13]};
        out->uv = v.uv;
        out->color = packed;
        ++out;
    }
    // Adds to the count instead of setting it, since the command may already hold earlier meshes.
    command.vertexCount += static_cast<uint32_t>(mesh.VertexCount());
}

}  // namespace engine::ui
