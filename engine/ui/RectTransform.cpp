/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a local position
 * inside the parent's rectangle. Setters that can affect the size end in Recalculate, which stores
 * the new rectangle, places the transform and, if the rectangle changed, notifies the behaviours
 * and repeats the work for the children. Moves made directly on the transform come back through
 * OnTransformChanged, which updates the anchored position; the _applying flag tells them from the
 * node's own writes. Reads such as Rect first sync with the current parent. The node also caches
 * its rect children and the role bits of its behaviours, which the layout passes test.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine::ui {

RectTransform::~RectTransform() = default;

// ---- parent tracking ---------------------------------------------------------------------------

void RectTransform::SyncParent() const {
    // Objects created under a parent are attached without a hierarchy callback; the first read
    // after that catches up.
    if (Parent() != _syncedParent) {
        // A const read can therefore move the transform and run dimension callbacks.
        const_cast<RectTransform*>(this)->Recalculate();
    }
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = Parent();
    // The cast is repeated only when the parent pointer differs from the cached one. A parent that
    // is a plain Transform gives null, just like having no parent.
    if (parent != _cachedParent) {
        _cachedParent = parent;
        _parentRect = const_cast<RectTransform*>(dynamic_cast<const RectTransform*>(parent));
    }
    return _parentRect;
}

// With a zero rectangle the anchors contribute nothing, so a node without a rect parent is exactly
// as large as its size delta.
engine::Rect RectTransform::ParentRectOrZero() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Rect() : engine::Rect{};
}

// The point in the parent's space that the anchored position is measured from: the pivot's share
// of the way from the min to the max anchor. For a parent from x -50 to 50, anchors 0 and 1 with
// pivot 0.5 give 0, while both anchors at 1 give 50.
Vector2 RectTransform::AnchorReference(const engine::Rect& parent) const {
    const Vector2 size = parent.Size();
    return {parent.x + size.x * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
            parent.y + size.y * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
}

// ---- values ------------------------------------------------------------------------------------

Vector2 RectTransform::AnchoredPosition() const {
    SyncParent();
    return _anchoredPosition;
}

// Size delta and anchored position are kept, so changing an anchor moves or resizes the rectangle.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == _anchorMin) {
        return;
    }
    _anchorMin = v;
    Recalculate();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == _anchorMax) {
        return;
    }
    _anchorMax = v;
    Recalculate();
}

// Storing both anchors before the one Recalculate spares behaviours and children a size made of
// one new and one old anchor.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) {
        return;
    }
    _anchorMin = min;
    _anchorMax = max;
    Recalculate();
}

// The size stays the same, but the rectangle shifts around the node's origin, because the pivot is
// always at local zero.
void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) {
        return;
    }
    _pivot = v;
    Recalculate();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) {
        return;
    }
    _sizeDelta = v;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncParent();
    if (v == _anchoredPosition) {
        return;
    }
    _anchoredPosition = v;
    // The size does not depend on the position, so placing the transform is enough: no dimension
    // callbacks run and the children keep their rectangles.
    ApplyPosition(ParentRectOrZero());
}

// Changes all four values with one recalculation. Separate setters could notify behaviours of
// sizes that exist only between two calls.
void RectTransform::SetAnchorsPositionAndSize(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                                              Vector2 sizeDelta) {
    SyncParent();
    if (anchorMin == _anchorMin && anchorMax == _anchorMax && anchoredPosition == _anchoredPosition &&
        sizeDelta == _sizeDelta) {
        return;
    }
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Recalculate();
}

// The distance from the min anchor to the rectangle's min corner. The part of the size that comes
// from the anchors cancels out, which leaves only the size delta in the formula.
Vector2 RectTransform::OffsetMin() const {
    SyncParent();
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    SyncParent();
    return {_anchoredPosition.x + _sizeDelta.x * (1.0f - _pivot.x),
            _anchoredPosition.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moving the min corner keeps the max corner: size and position change together.
    const Vector2 offset = v - OffsetMin();
    // With pivot 0.5, size delta 100 and position 0, the min offset is -50. Setting it to -30
    // makes offset 20, size delta 80 and position 10, and the max offset stays at 10 + 40 = 50.
    _sizeDelta = _sizeDelta - offset;
    _anchoredPosition =
        _anchoredPosition + Vector2{offset.x * (1.0f - _pivot.x), offset.y * (1.0f - _pivot.y)};
    Recalculate();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    // The mirror case: the size grows by the offset and the position moves by the pivot's share of
    // it, which holds the min corner still.
    _sizeDelta = _sizeDelta + offset;
    _anchoredPosition = _anchoredPosition + Vector2{offset.x * _pivot.x, offset.y * _pivot.y};
    Recalculate();
}

engine::Rect RectTransform::Rect() const {
    SyncParent();
    return _rect;
}

// The order is bottom left, top left, top right, bottom right, with y pointing up.
void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const engine::Rect r = Rect();
    corners[0] = {r.XMin(), r.YMin(), 0.0f};
    corners[1] = {r.XMin(), r.YMax(), 0.0f};
    corners[2] = {r.XMax(), r.YMax(), 0.0f};
    corners[3] = {r.XMax(), r.YMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        corners[i] = m.MultiplyPoint3x4(corners[i]);
    }
}

// Solves the size formula of Recalculate for the size delta. With a parent width of 400 and
// anchors at 0.25 and 0.75 the span is 200, so a size of 150 needs a delta of -50. The other axis
// is left alone.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const engine::Rect parent = ParentRectOrZero();
    const float span = parent.Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    Vector2 delta = _sizeDelta;
    delta[i] = size - span;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = _anchorMin;
    Vector2 max = _anchorMax;
    // Both anchors go to the same edge, so the span on this axis is zero and the size delta is the
    // size itself.
    min[axis] = anchor;
    max[axis] = anchor;
    Vector2 delta = _sizeDelta;
    delta[axis] = size;
    Vector2 position = AnchoredPosition();
    // The position is that of the pivot, not of the edge. From the right with inset 10, size 100
    // and pivot 0.5 it is -10 - 50 = -60, which puts the right side at -10.
    position[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    _anchorMin = min;
    _anchorMax = max;
    _sizeDelta = delta;
    _anchoredPosition = position;
    Recalculate();
}

// ---- screen points -----------------------------------------------------------------------------

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    // The screen point is a line along z through the pixel; intersect it with the node's plane.
    const Matrix4x4 inverse = LocalToWorldMatrix().Inverse();
    const Vector3 a = inverse.MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0.0f});
    const Vector3 b = inverse.MultiplyVector({0.0f, 0.0f, 1.0f});
    // The line runs parallel to the node's plane, so dividing by b.z is ruled out. It hits only if
    // it lies in the plane, and then its starting point is used.
    if (Mathf::Abs(b.z) < 1e-6f) {
        if (Mathf::Abs(a.z) > 1e-4f) {
            return false;
        }
        local = {a.x, a.y};
        return true;
    }
    // Solves a.z + b.z * t = 0, the place where the line crosses local z = 0.
    const float t = -a.z / b.z;
    local = {a.x + b.x * t, a.y + b.y * t};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && Rect().Contains(local);
}

// ---- canvas lookup -----------------------------------------------------------------------------

Canvas* RectTransform::GetCanvas() const {
    // The node's own canvas counts first. The walk follows rect parents only, so a plain Transform
    // in between ends it.
    for (const RectTransform* r = this; r != nullptr; r = r->ParentRect()) {
        if (r->_canvas != nullptr) {
            return r->_canvas;
        }
    }
    return nullptr;
}

Canvas* RectTransform::SortingCanvas() const {
    for (const RectTransform* r = this; r != nullptr; r = r->ParentRect()) {
        // Nested canvases that do not sort are passed over, so the result can lie above the one
        // GetCanvas returns.
        if (r->_canvas != nullptr && r->_canvas->IsSortingCanvas()) {
            return r->_canvas;
        }
    }
    return nullptr;
}

void RectTransform::MarkCanvasDirty() const {
    if (Canvas* canvas = SortingCanvas()) {
        canvas->MarkDirty();
    }
}

// ---- recomputation -----------------------------------------------------------------------------

void RectTransform::Recalculate() {
    // Recorded before anything else runs: a callback below that reads Rect would otherwise find
    // the parent out of sync and start another recalculation.
    _syncedParent = Parent();
    const engine::Rect parent = ParentRectOrZero();
    const Vector2 span = parent.Size();
    // A parent width of 400 with anchors 0 and 1 and a size delta of -20 gives 380. With pivot 0.5
    // the rectangle then starts at x -190.
    const Vector2 size{span.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                       span.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    const engine::Rect rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    const bool changed = rect != _rect;
    _rect = rect;
    // Needed even when the size is unchanged, since the reference point may have moved with the
    // anchors or the parent. It also comes before the callbacks, so they see the new position.
    ApplyPosition(parent);
    // Children derive their rectangles from this one, so the recursion stops where a rectangle
    // comes out the same.
    if (changed) {
        NotifyDimensionsChanged();
        MarkCanvasDirty();
        const auto& children = RectChildren();
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->Recalculate();
        }
    }
}

void RectTransform::ApplyPosition(const engine::Rect& parent) {
    const Vector2 reference = AnchorReference(parent);
    const Vector3 current = LocalPosition();
    // Layout works in x and y only; z keeps whatever was set on the transform.
    const Vector3 wanted{reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y, current.z};
    _appliedLocal = {wanted.x, wanted.y};
    if (wanted.x != current.x || wanted.y != current.y) {
        // OnTransformChanged must not take this write for an outside move and work the anchored
        // position out again from it.
        _applying = true;
        SetLocalPosition(wanted);
        _applying = false;
    }
}

void RectTransform::OnTransformChanged() {
    MarkCanvasDirty();
    if (_applying) {
        return;
    }
    // Rotation, scale and z changes pass through here without touching the anchored position.
    const Vector3 local = LocalPosition();
    if (local.x != _appliedLocal.x || local.y != _appliedLocal.y) {
        // Someone placed the transform directly: the anchored position follows.
        const Vector2 reference = AnchorReference(ParentRectOrZero());
        // The inverse of ApplyPosition, so a later Recalculate with the same parent rectangle puts
        // the node back where it was placed.
        _anchoredPosition = {local.x - reference.x, local.y - reference.y};
        _appliedLocal = {local.x, local.y};
    }
}

void RectTransform::OnHierarchyChanged() {
    _rectChildrenDirty = true;
    // A parent other than the last synced one means the node was moved; otherwise the change is
    // taken to be among its children. Recalculate goes first so that parent callbacks see the new
    // rectangle.
    if (Parent() != _syncedParent) {
        Recalculate();
        NotifyParentChanged();
    } else {
        NotifyChildrenChanged();
    }
    MarkCanvasDirty();
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->OnHierarchyChanged();
    }
}

void RectTransform::OnEnable() {
    SyncParent();
    MarkParentLayoutDirty();
    MarkCanvasDirty();
}

// Layout passes skip inactive children, so a layout group above needs a new pass to close the gap.
void RectTransform::OnDisable() {
    MarkParentLayoutDirty();
    MarkCanvasDirty();
}

void RectTransform::MarkParentLayoutDirty() {
    // A child appearing or going changes its parent's layout; a node that controls no layout of
    // its own and sits under no layout group is left alone by the rebuilder.
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// ---- behaviours --------------------------------------------------------------------------------

void RectTransform::Register(UiBehaviour* behaviour) {
    // Registering twice adds no second entry, which would double each callback, but the roles are
    // still refreshed.
    if (std::find(_behaviours.begin(), _behaviours.end(), behaviour) == _behaviours.end()) {
        _behaviours.push_back(behaviour);
    }
    UpdateRoles();
}

void RectTransform::Unregister(UiBehaviour* behaviour) {
    _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), behaviour), _behaviours.end());
    UpdateRoles();
}

void RectTransform::UpdateRoles() {
    // Rebuilt from zero because several behaviours can share a bit: removing one layout element
    // must not clear kElement while another remains.
    uint8_t roles = 0;
    for (const UiBehaviour* b : _behaviours) {
        const BehaviourRoles& r = b->Roles();
        roles |= (r.element ? kElement : 0) | (r.controller ? kController : 0) | (r.ignorer ? kIgnorer : 0) |
                 (r.group ? kGroup : 0) | (r.modifier ? kModifier : 0);
    }
    _roles = roles;
}

const std::vector<RectTransform*>& RectTransform::RectChildren() const {
    // Children created under a parent arrive without a hierarchy callback: a count change says so.
    const auto& children = Children();
    if (_rectChildrenDirty || _rectChildrenOf != children.size()) {
        _rectChildren.clear();
        // As much room as the hierarchy's own list: it grows only when that one did.
        _rectChildren.reserve(children.capacity());
        for (Transform* child : children) {
            if (auto* rect = dynamic_cast<RectTransform*>(child)) {
                _rectChildren.push_back(rect);
            }
        }
        // Counts all children, not just the rect ones, because it is compared with the size of the
        // full list.
        _rectChildrenOf = children.size();
        _rectChildrenDirty = false;
    }
    return _rectChildren;
}

void RectTransform::NotifyDimensionsChanged() {
    // Index loop: a callback may enable or disable another behaviour of this node.
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->OnRectTransformDimensionsChange();
    }
}

void RectTransform::NotifyParentChanged() {
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->OnTransformParentChanged();
    }
}

void RectTransform::NotifyChildrenChanged() {
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        _behaviours[i]->OnTransformChildrenChanged();
    }
}

}  // namespace engine::ui
