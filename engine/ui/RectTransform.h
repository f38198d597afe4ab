#pragma once
// RectTransform: the transform of every UI node. Its rectangle is placed inside the parent's by
// anchors (fractions of the parent's rectangle), a pivot (the point of its own rectangle that
// sits at the anchored position) and a size delta (what is added to the anchors' span):
//
//   size           = parentSize * (anchorMax - anchorMin) + sizeDelta
//   local position = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//
// The rectangle is kept up to date eagerly: changing a value recomputes this node and, when its
// rectangle moved or resized, every descendant. Setting the Transform's position directly (also by
// SetParent with worldPositionStays) moves the anchored position to match, so both views agree.
// Rotation and scale are the Transform's own. Screen-space canvases put every canvas in one pixel
// space: world x/y of any node is its position in screen pixels (bottom-left origin).
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;
class UiBehaviour;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    RectTransform() = default;
    ~RectTransform() override;

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    Vector2 AnchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // Offsets of the rectangle's corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (its origin is the pivot).
    engine::Rect Rect() const;
    Vector2 Size() const { return Rect().Size(); }

    // Corners in world space (screen pixels for screen-space canvases), in the order bottom-left,
    // top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // All four at once, with one recomputation (what layouts use).
    void SetAnchorsPositionAndSize(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                                   Vector2 sizeDelta);
    // Sets the size along one axis, keeping the anchors: adjusts sizeDelta.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, then places the near edge `inset` from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Screen point (pixels) to this rectangle's local space, through its full world matrix. False
    // when the rectangle is seen edge-on.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The parent as a RectTransform (null at a root or under a plain Transform).
    RectTransform* ParentRect() const;
    // The nearest enabled Canvas on this node or above it; null outside any canvas.
    Canvas* GetCanvas() const;
    // The enabled canvas that draws this node: the nearest root or override-sorting canvas.
    Canvas* SortingCanvas() const;

    // Enabled UI components of this node, as registered by UiBehaviour.
    Graphic* GetGraphic() const { return _graphic; }
    Canvas* GetCanvasComponent() const { return _canvas; }
    CanvasGroup* GetCanvasGroup() const { return _group; }
    RectMask2D* GetRectMask() const { return _mask; }
    const std::vector<UiBehaviour*>& Behaviours() const { return _behaviours; }
    // Room for `count` behaviours, so that enabling them later registers them without allocating.
    void ReserveBehaviours(size_t count) { _behaviours.reserve(count); }
    // What the enabled behaviours add up to, for quick tests by the layout passes.
    enum RoleFlags : uint8_t { kElement = 1, kController = 2, kIgnorer = 4, kGroup = 8, kModifier = 16 };
    uint8_t Roles() const { return _roles; }
    // The children that are RectTransforms, in sibling order.
    const std::vector<RectTransform*>& RectChildren() const;

    // Marks the canvas that draws this node for a rebuild of its draw list.
    void MarkCanvasDirty() const;

protected:
    void OnTransformChanged() override;
    void OnHierarchyChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiBehaviour;
    friend class Graphic;
    friend class Canvas;
    friend class CanvasGroup;
    friend class RectMask2D;
    friend class LayoutRebuilder;
    friend class UiSystem;

    void SyncParent() const;
    engine::Rect ParentRectOrZero() const;
    Vector2 AnchorReference(const engine::Rect& parent) const;
    // Recomputes the rectangle and local position from the parent; cascades to the children
    // when the rectangle changed.
    void Recalculate();
    void ApplyPosition(const engine::Rect& parent);
    void NotifyDimensionsChanged();
    void NotifyParentChanged();
    void NotifyChildrenChanged();
    void Register(UiBehaviour* behaviour);
    void Unregister(UiBehaviour* behaviour);
    void MarkParentLayoutDirty();
    void UpdateRoles();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition;
    engine::Rect _rect{-50.0f, -50.0f, 100.0f, 100.0f};
    Vector2 _appliedLocal;  // the local x/y this class last wrote to the Transform
    bool _applying = false;
    const Transform* _syncedParent = nullptr;  // the parent the rectangle was last computed in
    mutable const Transform* _cachedParent = nullptr;
    mutable RectTransform* _parentRect = nullptr;
    bool _layoutQueued = false;

    std::vector<UiBehaviour*> _behaviours;
    uint8_t _roles = 0;
    mutable std::vector<RectTransform*> _rectChildren;
    mutable size_t _rectChildrenOf = ~size_t{0};  // Children().size() they were taken from
    mutable bool _rectChildrenDirty = true;
    Graphic* _graphic = nullptr;
    Canvas* _canvas = nullptr;
    CanvasGroup* _group = nullptr;
    RectMask2D* _mask = nullptr;
};

}  // namespace engine::ui
