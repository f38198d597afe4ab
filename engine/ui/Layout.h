#pragma once
// The layout protocol. A layout pass over a subtree runs in four steps: every element computes its
// horizontal sizes (children before parents), every controller sets widths (parents before
// children), then the same for the vertical axis, so a wrapped text's height can depend on the
// width its group gave it.
//
// - ILayoutElement reports min / preferred / flexible sizes (negative = no opinion); when several
//   elements on one object report, the highest priority wins, and ties take the largest value.
// - ILayoutController sets sizes: a layout group sizes its children, a self controller (content
//   size fitter, aspect ratio fitter) its own rectangle; self controllers run first.
// - ILayoutIgnorer takes a child out of its parent group's layout.
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Padding of a layout group, in whole units as layouts are authored.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// The sizes a layout sees for a node, from its enabled layout elements.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, Axis axis);
    static float GetPreferredSize(const RectTransform& rect, Axis axis);  // never below the min
    static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    // All three in one pass over the node's elements (what layout groups ask for each child).
    static void GetSizes(const RectTransform& rect, Axis axis, float& min, float& preferred, float& flexible);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, Axis::Horizontal); }
    static float GetPreferredWidth(const RectTransform& rect) {
        return GetPreferredSize(rect, Axis::Horizontal);
    }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, Axis::Vertical); }
    static float GetPreferredHeight(const RectTransform& rect) {
        return GetPreferredSize(rect, Axis::Vertical);
    }
    static bool IgnoresLayout(const RectTransform& rect);
    static bool HasLayoutGroup(const RectTransform& rect);
    static bool HasController(const RectTransform& rect);
};

}  // namespace engine::ui
