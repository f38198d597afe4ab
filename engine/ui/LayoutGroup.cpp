/*
 * Arranges child rectangles in a row, a column or a grid. For each axis a group first gathers its
 * children and stores its total sizes, then in a later step places the children along that axis.
 * The linear groups read the stored totals back when placing, so the calculation for an axis must
 * come before its placement. Horizontal placement has to precede the vertical calculation, because
 * a flexible grid derives its row count from the width it was given. Throughout, axis 0 counts
 * from the left and axis 1 from the top.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

// ---- LayoutGroup -------------------------------------------------------------------------------

void LayoutGroup::SetPadding(const RectOffset& padding) {
    // Compared field by field because RectOffset defines no equality operator.
    if (padding.left == _padding.left && padding.right == _padding.right && padding.top == _padding.top &&
        padding.bottom == _padding.bottom) {
        return;
    }
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    SetProperty(_childAlignment, alignment);
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) {
        return;
    }
    if (RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void LayoutGroup::OnEnable() {
    UiBehaviour::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    UiBehaviour::OnDisable();
    // No longer a group: the node's parent chain decides the new layout root.
    if (RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

// Rebuilds the list from scratch, leaving out inactive children and those that opt out of layout.
// The layout steps call it again each time, so the raw pointers are fresh when used; with no
// rectangle the list stays empty.
void LayoutGroup::CollectChildren() {
    _children.clear();
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    for (RectTransform* r : rect->RectChildren()) {
        if (r->GetGameObject().ActiveInHierarchy() && !LayoutUtility::IgnoresLayout(*r)) {
            _children.push_back(r);
        }
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Relies on the order of TextAnchor, three columns by three rows: MiddleRight is 5, so 5 % 3 =
    // 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float required = requiredSpaceWithoutPadding + padding;
    const RectTransform* rect = GetRectTransform();
    const float available = rect ? rect->Rect().Size()[axis] : 0.0f;
    // With 200 available, padding of 10 on each side and content of 100, the surplus is 80, and
    // centring starts at 10 + 40 = 50. A negative surplus moves the start back, so centred content
    // that is too large spills over both edges.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child along one axis and keeps its size; the overload below sets the size as well.
// Both keep the other axis's position and size delta, so the two axes can be handled in separate
// passes.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    Vector2 position = child.AnchoredPosition();
    const Vector2 size = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    // pos is the distance from the left or top edge to the child's near edge, while the stored
    // position is that of the pivot. For pos 10, size 40 and pivot 0.5 this gives 30 across and
    // -30 down, as y grows upwards.
    position[axis] = axis == 0 ? pos + size[axis] * pivot[axis] * scaleFactor
                               : -pos - size[axis] * (1.0f - pivot[axis]) * scaleFactor;
    child.SetAnchorsPositionAndSize({0.0f, 1.0f}, {0.0f, 1.0f}, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                    float scaleFactor) {
    Vector2 position = child.AnchoredPosition();
    Vector2 sizeDelta = child.SizeDelta();
    const Vector2 pivot = child.Pivot();
    sizeDelta[axis] = size;
    position[axis] =
        axis == 0 ? pos + size * pivot[axis] * scaleFactor : -pos - size * (1.0f - pivot[axis]) * scaleFactor;
    // Both anchors sit on the parent's top left corner, which makes the size delta equal to the
    // size itself.
    child.SetAnchorsPositionAndSize({0.0f, 1.0f}, {0.0f, 1.0f}, position, sizeDelta);
}

// ---- HorizontalOrVerticalLayoutGroup -----------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // A size the group does not control is taken as fixed: its current value serves as both
    // minimum and preferred, with no share in spare space.
    if (!_control[axis]) {
        min = child.SizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutUtility::GetSizes(child, static_cast<Axis>(axis), min, preferred, flexible);
    }
    if (_forceExpand[axis]) {
        // Forced expansion gives each child a weight of at least 1, while larger weights keep
        // their proportion.
        flexible = Mathf::Max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True on the cross axis: the vertical one for a row, the horizontal one for a column. There
    // the largest child decides the total; along the main axis the sizes add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (_scale[axis]) {
            const float s = child->LocalScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = Mathf::Max(min + padding, totalMin);
            totalPreferred = Mathf::Max(preferred + padding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after every child, so the last one comes off again; an empty group
    // has none to remove. Preferred sizes 50 and 30 with spacing 10 and padding 20 total 110.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    const float size = rect->Rect().Size()[axis];
    const bool controlSize = _control[axis];
    const bool useScale = _scale[axis];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());

    // On the cross axis each child is sized and aligned by itself, without regard to its siblings.
    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, min, preferred, flexible);
            const float scale = useScale ? child->LocalScale()[axis] : 1.0f;
            // With an inner size of 100, a minimum of 20 and a preferred size of 60, a child gets
            // 60, or the full 100 if it is flexible.
            const float required = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // The child keeps its own size, so it is aligned inside the space reserved for it.
                const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        if (TotalFlexible(axis) == 0.0f) {
            // The stored total already contains the padding and GetStartOffset adds it again,
            // hence the subtraction.
            pos = GetStartOffset(axis, TotalPreferred(axis) - padding);
        } else if (TotalFlexible(axis) > 0.0f) {
            // Spare space per unit of weight: a surplus of 90 over weights 1 and 2 gives the
            // children 30 and 60.
            flexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero, and there is then no range to interpolate over.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        // Places all children at the same point between minimum and preferred: totals of 100 and
        // 200 in a size of 150 give 0.5. Below the minimum total it stays at 0, so children keep
        // their minimum and run past the end.
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    }
    const size_t n = children.size();
    for (size_t k = 0; k < n; ++k) {
        // Reversing changes only which child comes next; positions still advance from the left or
        // top.
        RectTransform& child = *children[_reverse ? n - 1 - k : k];
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(child, axis, min, preferred, flexible);
        const float scale = useScale ? child.LocalScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child.SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // The scaled size is what the child covers, so the next one starts after that plus the
        // spacing.
        pos += childSize * scale + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call collects the children and has to come before the totals are summed.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    // Collecting again picks up children that were added, removed or switched off since the
    // calculation, though the totals still date from then.
    CollectChildren();
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    CollectChildren();
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    CollectChildren();
    // For a column the horizontal axis is the cross axis, so each child is fitted to the group's
    // width separately.
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    CollectChildren();
    SetChildrenAlongAxis(1, true);
}

// ---- GridLayoutGroup ---------------------------------------------------------------------------

namespace {
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Ten children in 3 rows need 3.33, rounded up to 4 columns. Taking off 0.001 stops a
        // rounding error in an exact quotient from adding a column.
        minColumns = preferredColumns =
            CeilToInt(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: ten children prefer 4 columns, and a single column is the
        // least it accepts.
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    const float padding = static_cast<float>(Padding().Horizontal());
    // n columns have n - 1 gaps, so one spacing is taken off: three cells of 100 with spacing 10
    // need 320. The flexible size of -1 states no opinion.
    SetLayoutInputForAxis(
        padding + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
        padding + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        const RectTransform* rect = GetRectTransform();
        // Reads the width assigned in the horizontal pass; before that pass the row count would
        // come from an old width.
        const float width = rect ? rect->Rect().width : 0.0f;
        // Adding one spacing makes up for the gap the last cell lacks: a width of 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit from
        // rounding down to 2.
        const int cellsX = std::max(
            1, FloorToInt((width - static_cast<float>(Padding().Horizontal()) + _spacing.x + 0.001f) /
                          (_cellSize.x + _spacing.x)));
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(cellsX));
    }
    const float minSpace = static_cast<float>(Padding().Vertical()) +
                           (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    CollectChildren();
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    CollectChildren();
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and come in the vertical pass.
        for (RectTransform* child : children) {
            child->SetAnchorsPositionAndSize({0.0f, 1.0f}, {0.0f, 1.0f}, child->AnchoredPosition(),
                                             _cellSize);
        }
        return;
    }
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    const float width = rect->Rect().width;
    const float height = rect->Rect().height;
    int cellsX = 1;
    int cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        if (count > cellsX) {
            // Integer division rounded up: ten children in 3 columns take 3 + 1 = 4 rows.
            cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
        }
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        if (count > cellsY) {
            cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
        }
    } else {
        // Cells that take up no room would divide by zero, so the count is made unlimited here and
        // cut down to the number of children below.
        cellsX = _cellSize.x + _spacing.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, FloorToInt((width - static_cast<float>(Padding().Horizontal()) +
                                               _spacing.x + 0.001f) /
                                              (_cellSize.x + _spacing.x)));
        cellsY = _cellSize.y + _spacing.y <= 0.0f
                     ? INT_MAX
                     : std::max(1, FloorToInt((height - static_cast<float>(Padding().Vertical()) +
                                               _spacing.y + 0.001f) /
                                              (_cellSize.y + _spacing.y)));
    }
    // The corner value is split into two flags: the remainder mirrors columns and the quotient
    // mirrors rows.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    // Has to come before the clamps, since std::clamp requires its upper bound not to be below its
    // lower bound of 1.
    if (count == 0) {
        return;
    }
    if (_startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the cells in use, so that alignment works on the real block: 3 children with
        // room for 5 columns make a block 3 wide.
        actualX = std::clamp(cellsX, 1, count);
        actualY =
            std::clamp(cellsY, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX =
            std::clamp(cellsX, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
    }
    const Vector2 required{
        static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
        static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (_startAxis == StartAxis::Horizontal) {
            // The main axis fills first: with 3 per row, child 4 lands in column 1 of row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        if (cornerX == 1) {
            // Mirrored within the used columns, so in a block 3 wide column 0 becomes column 2.
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        RectTransform& child = *children[static_cast<size_t>(i)];
        // Both axes are placed in this vertical pass, because a child's column can depend on how
        // many rows fit the final height.
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x,
                          1.0f);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y,
                          1.0f);
    }
}

}  // namespace engine::ui
