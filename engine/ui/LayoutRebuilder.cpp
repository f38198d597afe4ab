/*
 * Works out layout sizes from the behaviours on a node and runs the passes that apply them. The
 * lookups at the top merge the answers of a node's layout elements by priority.
 * MarkLayoutForRebuild turns a changed node into a root and queues it on the current UiSystem;
 * Rebuild takes one root through four walks: measure widths, set widths, measure heights, set
 * heights. Measuring works from the leaves up and setting from the root down, and the role bits of
 * a node decide whether a walk enters it. The system's _performingLayout flag ties queueing to
 * running: while it is set, marks are ignored.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiSystem.h"

#include <limits>

namespace engine::ui {

// ---- LayoutUtility -----------------------------------------------------------------------------

namespace {

enum class Property { Min, Preferred, Flexible };

float ElementValue(const ILayoutElement& e, Axis axis, Property p) {
    if (axis == Axis::Horizontal) {
        return p == Property::Min         ? e.MinWidth()
               : p == Property::Preferred ? e.PreferredWidth()
                                          : e.FlexibleWidth();
    }
    return p == Property::Min         ? e.MinHeight()
           : p == Property::Preferred ? e.PreferredHeight()
                                      : e.FlexibleHeight();
}

// The highest-priority element with an opinion decides, and among equal priorities the largest
// value wins. Priorities 0, 1, 1 with values 80, 30, 50 give 50: the first 1 replaces the 80
// although it is smaller, then 50 beats 30. With no opinion at all the result is 0.
float LayoutProperty(const RectTransform& rect, Axis axis, Property p) {
    float value = 0.0f;
    // Starting at the lowest int lets elements with a negative priority count too.
    int best = std::numeric_limits<int>::min();
    if (!(rect.Roles() & RectTransform::kElement)) {
        return value;
    }
    for (UiBehaviour* b : rect.Behaviours()) {
        const ILayoutElement* element = b->Roles().element;
        if (element == nullptr) {
            continue;
        }
        const int priority = element->LayoutPriority();
        if (priority < best) {
            continue;
        }
        const float v = ElementValue(*element, axis, p);
        // This check comes before best is raised, so a high-priority element that returns a
        // negative value does not hide the elements of lower priority.
        if (v < 0.0f) {
            continue;  // no opinion
        }
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
    return LayoutProperty(rect, axis, Property::Min);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
    // A preferred size below the minimum is lifted to it: min 50 and preferred 30 give 50.
    return Mathf::Max(LayoutProperty(rect, axis, Property::Min),
                      LayoutProperty(rect, axis, Property::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
    return LayoutProperty(rect, axis, Property::Flexible);
}

// Gives the same results as the three separate getters, but with one walk over the behaviours
// instead of one per property.
void LayoutUtility::GetSizes(const RectTransform& rect, Axis axis, float& min, float& preferred,
                             float& flexible) {
    min = preferred = flexible = 0.0f;
    if (!(rect.Roles() & RectTransform::kElement)) {
        return;
    }
    // Each property tracks its own best priority, so min may come from one element and flexible
    // from another that has no opinion on min.
    int best[3] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::min()};
    float* out[3] = {&min, &preferred, &flexible};
    const bool horizontal = axis == Axis::Horizontal;
    for (UiBehaviour* b : rect.Behaviours()) {
        const ILayoutElement* e = b->Roles().element;
        if (e == nullptr) {
            continue;
        }
        const int priority = e->LayoutPriority();
        const float values[3] = {horizontal ? e->MinWidth() : e->MinHeight(),
                                 horizontal ? e->PreferredWidth() : e->PreferredHeight(),
                                 horizontal ? e->FlexibleWidth() : e->FlexibleHeight()};
        for (int k = 0; k < 3; ++k) {
            if (priority < best[k] || values[k] < 0.0f) {
                continue;
            }
            if (priority > best[k]) {
                *out[k] = values[k];
                best[k] = priority;
            } else if (values[k] > *out[k]) {
                *out[k] = values[k];
            }
        }
    }
    // Must wait until the loop is done, since a later behaviour can still change either value.
    preferred = Mathf::Max(min, preferred);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    if (!(rect.Roles() & RectTransform::kIgnorer)) {
        return false;
    }
    // The role bit only says that an ignorer is present. Whether it ignores layout right now has
    // to be asked, and one that says yes is enough.
    for (UiBehaviour* b : rect.Behaviours()) {
        if (const ILayoutIgnorer* ignorer = b->Roles().ignorer; ignorer && ignorer->IgnoreLayout()) {
            return true;
        }
    }
    return false;
}

bool LayoutUtility::HasLayoutGroup(const RectTransform& rect) {
    return (rect.Roles() & RectTransform::kGroup) != 0;
}

bool LayoutUtility::HasController(const RectTransform& rect) {
    return (rect.Roles() & RectTransform::kController) != 0;
}

// ---- LayoutRebuilder ---------------------------------------------------------------------------

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiSystem& system = UiSystem::Current();
    if (system._performingLayout) {
        return;
    }
    RectTransform* root = &rect;
    // The climb ends at the first parent without a layout group, so a group further up, beyond a
    // plain node, is not reached.
    for (RectTransform* parent = root->ParentRect();
         parent != nullptr && LayoutUtility::HasLayoutGroup(*parent); parent = parent->ParentRect()) {
        root = parent;
    }
    // With no group above the node and no controller on it, a pass would have nothing to set here.
    if (root == &rect && !LayoutUtility::HasController(rect)) {
        return;
    }
    system.QueueLayout(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    UiSystem& system = UiSystem::Current();
    // The old value is restored instead of false, so a forced rebuild made inside a running pass
    // leaves the flag set for the rest of that pass.
    const bool was = system._performingLayout;
    system._performingLayout = true;
    Rebuild(rect);
    system._performingLayout = was;
}

// Widths are set before heights are measured, so an element whose height depends on its width,
// such as wrapped text, can use the width it was just given. Swapping the two middle steps would
// measure heights against old widths.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    CalculateHorizontal(root);
    ControlHorizontal(root);
    CalculateVertical(root);
    ControlVertical(root);
}

namespace {

template <class F>
void ForEachRectChild(RectTransform& rect, F&& f) {
    const auto& children = rect.RectChildren();
    // Indexing and rereading the size on each step keeps the loop valid if a callback makes the
    // list grow, where an iterator could dangle.
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        if (child->GetGameObject().ActiveInHierarchy()) {
            f(*child);
        }
    }
}

bool HasElementOrGroup(const RectTransform& rect) {
    return (rect.Roles() & (RectTransform::kElement | RectTransform::kGroup)) != 0;
}

// Children first: a parent's sizes come from its children's. A subtree without elements is not
// entered; controllers deeper in it are roots of their own.
template <class Call>
void Calculate(RectTransform& rect, Call call, void (*recurse)(RectTransform&)) {
    if (!HasElementOrGroup(rect)) {
        return;
    }
    ForEachRectChild(rect, [&](RectTransform& child) { recurse(child); });
    const auto& behaviours = rect.Behaviours();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        if (ILayoutElement* element = behaviours[i]->Roles().element) {
            call(*element);
        }
    }
}

// Parents first: children are sized inside the space their parent got. Self controllers before
// the groups, which lay out children inside the size the node just gave itself.
template <class Call>
void Control(RectTransform& rect, Call call, void (*recurse)(RectTransform&)) {
    // A node without a controller also ends the descent, so nothing below it is set from this
    // root.
    if (!(rect.Roles() & RectTransform::kController)) {
        return;
    }
    const auto& behaviours = rect.Behaviours();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        const BehaviourRoles& roles = behaviours[i]->Roles();
        if (roles.controller != nullptr && roles.selfController) {
            call(*roles.controller);
        }
    }
    for (size_t i = 0; i < behaviours.size(); ++i) {
        const BehaviourRoles& roles = behaviours[i]->Roles();
        if (roles.controller != nullptr && !roles.selfController) {
            call(*roles.controller);
        }
    }
    ForEachRectChild(rect, [&](RectTransform& child) { recurse(child); });
}

}  // namespace

void LayoutRebuilder::CalculateHorizontal(RectTransform& rect) {
    // The member function passed as the recursion step keeps the whole descent on one axis.
    Calculate(
        rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); }, &CalculateHorizontal);
}

void LayoutRebuilder::CalculateVertical(RectTransform& rect) {
    Calculate(
        rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); }, &CalculateVertical);
}

void LayoutRebuilder::ControlHorizontal(RectTransform& rect) {
    Control(
        rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); }, &ControlHorizontal);
}

void LayoutRebuilder::ControlVertical(RectTransform& rect) {
    Control(
        rect, [](ILayoutController& c) { c.SetLayoutVertical(); }, &ControlVertical);
}

}  // namespace engine::ui
