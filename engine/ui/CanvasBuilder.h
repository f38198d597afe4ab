#pragma once
// CanvasBuilder: walks one sorting canvas's hierarchy in draw order and produces its draw list and
// the list of graphics the event system may hit. Canvas groups multiply alpha and switch off
// raycasts down the walk, rect masks intersect the scissor, nested canvases with their own sorting
// are left to their own build, and a disabled nested canvas hides its subtree.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine::ui {

class Graphic;
class RectTransform;
class UiMesh;

// What the walk carries down from ancestors to a graphic.
struct DrawState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

// A graphic the event system may hit, in draw order.
struct RaycastEntry {
    Graphic* graphic = nullptr;
    Rect bounds;  // screen-space bounding box of its rectangle, already clipped
};

class CanvasBuilder {
public:
    CanvasBuilder(UiDrawList& drawList, std::vector<RaycastEntry>& raycastables, float canvasScale)
        : _list(drawList), _raycastables(raycastables), _scale(canvasScale) {}

    // Builds from the canvas's node; `initial` holds what ancestors above the canvas contribute.
    void Build(RectTransform& canvasRoot, const DrawState& initial);
    // The state that ancestors of `node` (excluding it) impose: groups and masks above it.
    static DrawState InheritedState(const RectTransform& node);

    // For graphics: appends a mesh, placed by `toWorld`, multiplied by `tint` and `alpha`. Quads
    // that end up fully transparent are left out unless they draw a mask's shape.
    void AddMesh(const UiMesh& mesh, const Matrix4x4& toWorld, const Color& tint, float alpha,
                 const Texture* texture, const DrawState& state);
    // Stencil masks (the cut-out): BeginMask, the shape's meshes, EndMaskShape, the content, EndMask.
    void BeginMask(bool inverted);
    void EndMaskShape();
    void EndMask();
    float CanvasScale() const { return _scale; }

private:
    void Visit(RectTransform& node, DrawState state, bool isRoot);
    void VisitGraphic(Graphic& graphic, RectTransform& node, const DrawState& state);
    UiDrawCommand& CommandFor(const Texture* texture, const DrawState& state);
    void AddOp(UiDrawOp op, bool inverted);

    UiDrawList& _list;
    std::vector<RaycastEntry>& _raycastables;
    float _scale;
    int _depth = 0;
    bool _inMaskShape = false;
};

// Applies a canvas group / rect mask of `node` to a state (shared by the walk and InheritedState).
void ApplyNodeState(const RectTransform& node, DrawState& state);

}  // namespace engine::ui
