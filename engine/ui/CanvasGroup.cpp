/*
 * Keeps group and rect mask settings for UI subtrees and marks the canvases below when they
 * change. Enabling a component registers it in a pointer on its RectTransform, and disabling
 * clears that pointer. The static Compute functions read the group pointers while climbing from a
 * node to the root, so nothing combined is stored here. A setter that sees a new value goes
 * through Changed, which marks canvases and, for changes affecting interaction, also calls the
 * behaviours below.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Depth-first walk: the node's own behaviours are told before its children. It does not stop at
// nested groups, even ones that ignore their parents. A child that is not a RectTransform ends the
// descent there, so rects beneath it are not told.
void CanvasGroup::NotifyGroupChanged(RectTransform& node) {
    const auto& behaviours = node.Behaviours();
    // Indexing re-reads the size on each pass, so a behaviour appended by a callback is still
    // reached.
    for (size_t i = 0; i < behaviours.size(); ++i) {
        behaviours[i]->OnCanvasGroupChanged();
    }
    for (Transform* child : node.Children()) {
        if (auto* rect = dynamic_cast<RectTransform*>(child)) {
            NotifyGroupChanged(*rect);
        }
    }
}

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha == _alpha) {
        return;
    }
    _alpha = alpha;
    Changed(false);
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == _interactable) {
        return;
    }
    _interactable = value;
    Changed(true);
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == _blocksRaycasts) {
        return;
    }
    _blocksRaycasts = value;
    Changed(false);
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == _ignoreParentGroups) {
        return;
    }
    _ignoreParentGroups = value;
    Changed(true);
}

// While the group is inactive the new value is just stored; OnEnable later calls this with true,
// which makes the value take effect.
void CanvasGroup::Changed(bool interaction) {
    if (!IsActive()) {
        return;
    }
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    UiSystem::Current().MarkCanvasesUnder(*rect);
    if (interaction) {
        NotifyGroupChanged(*rect);
    }
}

void CanvasGroup::OnEnable() {
    UiBehaviour::OnEnable();
    if (RectTransform* rect = GetRectTransform()) {
        // The pointer must be set before Changed, so that callbacks computing their state already
        // find this group.
        rect->_group = this;
    }
    Changed(true);
}

void CanvasGroup::OnDisable() {
    RectTransform* rect = GetRectTransform();
    // The slot is cleared only while it still points here, so another group registered on the same
    // node stays in place.
    if (rect != nullptr && rect->_group == this) {
        // Cleared before the notifications, so callbacks that recompute no longer count this
        // group. The calls are spelled out because Changed does nothing once the component is
        // inactive.
        rect->_group = nullptr;
        UiSystem::Current().MarkCanvasesUnder(*rect);
        NotifyGroupChanged(*rect);
    }
    UiBehaviour::OnDisable();
}

float CanvasGroup::ComputeAlpha(const RectTransform& node) {
    float alpha = 1.0f;
    for (const RectTransform* r = &node; r != nullptr; r = r->ParentRect()) {
        if (const CanvasGroup* group = r->GetCanvasGroup()) {
            alpha *= group->_alpha;
            // Tested after multiplying, so the ignoring group's own alpha still counts. With 0.5
            // here and 0.4 on the parent the result is 0.2, or 0.5 if this group ignores its
            // parents.
            if (group->_ignoreParentGroups) {
                break;
            }
        }
    }
    return alpha;
}

bool CanvasGroup::ComputeInteractable(const RectTransform& node) {
    for (const RectTransform* r = &node; r != nullptr; r = r->ParentRect()) {
        if (const CanvasGroup* group = r->GetCanvasGroup()) {
            // The group's own flag comes before the ignore test: ignoring parents shields the node
            // from a blocking ancestor, not from this group itself.
            if (!group->_interactable) {
                return false;
            }
            if (group->_ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

bool CanvasGroup::ComputeBlocksRaycasts(const RectTransform& node) {
    for (const RectTransform* r = &node; r != nullptr; r = r->ParentRect()) {
        if (const CanvasGroup* group = r->GetCanvasGroup()) {
            if (!group->_blocksRaycasts) {
                return false;
            }
            if (group->_ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

// ---- RectMask2D --------------------------------------------------------------------------------

Rect RectMask2D::ScreenClipRect() const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return {};
    }
    // The result is the axis-aligned box around the four corners, with z dropped. A 100 by 100
    // mask turned by 45 degrees therefore clips to about 141 by 141, larger than its visible
    // shape.
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    Vector2 lo{corners[0].x, corners[0].y};
    Vector2 hi = lo;
    for (const Vector3& c : corners) {
        lo = Vector2::Min(lo, {c.x, c.y});
        hi = Vector2::Max(hi, {c.x, c.y});
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

void RectMask2D::OnEnable() {
    UiBehaviour::OnEnable();
    if (RectTransform* rect = GetRectTransform()) {
        rect->_mask = this;
        UiSystem::Current().MarkCanvasesUnder(*rect);
    }
}

void RectMask2D::OnDisable() {
    RectTransform* rect = GetRectTransform();
    if (rect != nullptr && rect->_mask == this) {
        rect->_mask = nullptr;
        UiSystem::Current().MarkCanvasesUnder(*rect);
    }
    UiBehaviour::OnDisable();
}

// The clip rectangle is derived from the corners, so a resize has to mark the canvases even though
// no mask setting changed.
void RectMask2D::OnRectTransformDimensionsChange() {
    if (RectTransform* rect = GetRectTransform()) {
        UiSystem::Current().MarkCanvasesUnder(*rect);
    }
}

}  // namespace engine::ui
