#pragma once
// Layout groups: place and size the active children of their node (those without ignoreLayout),
// inside the node's rectangle less the padding. Children are anchored to the top-left corner.
//
// HorizontalLayoutGroup / VerticalLayoutGroup put children in a row or column with `spacing`
// between them. Along the main axis each child gets its preferred size, shrunk toward its min size
// when space is short and grown by its share of flexible size when there is more; with nothing
// flexible the row is placed by childAlignment. Across it a child fills the inner size (within its
// min and, unless flexible, preferred) or keeps its own size. childControlWidth/Height says whether
// the group sets children's sizes at all (else it only positions them), childForceExpand* counts
// every child as flexible at least 1, childScale* uses children's local scale in the sums, and
// reverseArrangement lays them out last to first.
//
// GridLayoutGroup puts children in cells of cellSize, filling rows (startAxis Horizontal) or
// columns from startCorner, with as many per line as fit, or a fixed number of columns or rows.
#include "engine/math/Vector2.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace engine::ui {

class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }
    int LayoutPriority() const override { return 0; }

    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

    // Active children taking part in the layout, in sibling order (collected by each pass).
    const std::vector<RectTransform*>& RectChildren() const { return _children; }
    void CollectChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return _totalMin[axis]; }
    float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
    // Where content of this size (padding excluded) starts along the axis, from the left or top.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Positions (and with a size, sizes) a child along one axis, `pos` from the left or top edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);

    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) {
            return;
        }
        field = value;
        SetDirty();
    }

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _children;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }
    bool ChildForceExpandWidth() const { return _forceExpand[0]; }
    void SetChildForceExpandWidth(bool v) { SetProperty(_forceExpand[0], v); }
    bool ChildForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandHeight(bool v) { SetProperty(_forceExpand[1], v); }
    bool ChildControlWidth() const { return _control[0]; }
    void SetChildControlWidth(bool v) { SetProperty(_control[0], v); }
    bool ChildControlHeight() const { return _control[1]; }
    void SetChildControlHeight(bool v) { SetProperty(_control[1], v); }
    bool ChildScaleWidth() const { return _scale[0]; }
    void SetChildScaleWidth(bool v) { SetProperty(_scale[0], v); }
    bool ChildScaleHeight() const { return _scale[1]; }
    void SetChildScaleHeight(bool v) { SetProperty(_scale[1], v); }
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool v) { SetProperty(_reverse, v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;

    float _spacing = 0.0f;
    bool _forceExpand[2] = {true, true};
    bool _control[2] = {true, true};
    bool _scale[2] = {false, false};
    bool _reverse = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { SetProperty(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { SetProperty(_spacing, spacing); }
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { SetProperty(_startCorner, corner); }
    StartAxis GetStartAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis) { SetProperty(_startAxis, axis); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(_constraint, constraint); }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { SetProperty(_constraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine::ui
