/*
 * Moves a scroll view's content so that a chosen panel comes to rest at the viewport's centre.
 * Setup records the panels, optionally lays them out, and places the content; until it succeeds,
 * Update does nothing. From then on _isSelected decides each frame's work: while it is set, Update
 * glides towards _centeredPanel, and once a drag or SetVelocity clears it, Update waits for the
 * release and picks a new panel through GoToPanel. _centeredPanel is the destination, while
 * _selectedPanel follows only when the content has come close to it. The speed measured at the end
 * of Update feeds the swipe direction and the culling and wrapping checks of later calls.
 */
#include "game/Scripts/UI/Helpers/ScrollSnap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace fendrel {

namespace {

float Along(engine::Vector2 v, ScrollAxis axis) {
    return axis == ScrollAxis::Horizontal ? v.x : v.y;
}

}  // namespace

engine::ui::ScrollRect* ScrollSnap::Scroll() {
    // The lookup is repeated for as long as the reference is empty, so a scroll view added after
    // the first call is still found.
    if (!_scrollRect) {
        _scrollRect =
            engine::Ref<engine::ui::ScrollRect>(GetGameObject().GetComponent<engine::ui::ScrollRect>());
    }
    return _scrollRect.Get();
}

engine::ui::RectTransform* ScrollSnap::Content() {
    engine::ui::ScrollRect* scroll = Scroll();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

engine::ui::RectTransform* ScrollSnap::Viewport() {
    engine::ui::ScrollRect* scroll = Scroll();
    return scroll != nullptr ? scroll->Viewport() : nullptr;
}

int ScrollSnap::NumberOfPanels() {
    engine::ui::RectTransform* content = Content();
    return content != nullptr ? static_cast<int>(content->ChildCount()) : 0;
}

engine::ui::RectTransform* ScrollSnap::Panel(int index) const {
    return index >= 0 && index < static_cast<int>(_panels.size()) ? _panels[static_cast<size_t>(index)].Get()
                                                                  : nullptr;
}

void ScrollSnap::SetVelocity(engine::Vector2 velocity) {
    if (engine::ui::ScrollRect* scroll = Scroll()) {
        scroll->SetVelocity(velocity);
    }
    _velocity = velocity;
    // Dropping the selection stops the glide from fighting the new speed and lets Update choose a
    // panel again.
    _isSelected = false;
}

// The content offset at which a panel at position 0 would be centred. An axis that doesn't scroll
// gives 0. The viewport must exist, which Setup and Update check before they get here.
engine::Vector2 ScrollSnap::CenterPoint() {
    const engine::Vector2 view = Viewport()->Size();
    const bool free = MovementType == ScrollType::Free;
    return {free || MovementAxis == ScrollAxis::Horizontal ? view.x / 2 : 0.0f,
            free || MovementAxis == ScrollAxis::Vertical ? view.y / 2 : 0.0f};
}

engine::Vector2 ScrollSnap::DisplacementFromCenter(int index) {
    engine::ui::RectTransform* panel = Panel(index);
    engine::ui::RectTransform* content = Content();
    if (panel == nullptr || content == nullptr) {
        return {};
    }
    const engine::Vector2 view = Viewport()->Size();
    const engine::Vector2 anchor = content->AnchorMin();
    // The viewport's centre is measured from the content's anchor. With a viewport 400 wide,
    // anchor 0, a panel at 700 and the content at -500, the result is 700 - 500 - 200 = 0, so the
    // panel is centred. Positive x means right of the centre, positive y above it.
    return panel->AnchoredPosition() + content->AnchoredPosition() -
           engine::Vector2{view.x * (0.5f - anchor.x), view.y * (0.5f - anchor.y)};
}

void ScrollSnap::Setup() {
    engine::ui::ScrollRect* scroll = Scroll();
    engine::ui::RectTransform* content = Content();
    if (scroll == nullptr || content == nullptr || Viewport() == nullptr) {
        engine::Log::Error("Error. ScrollSnap on '{}' needs a scroll view with content and a viewport",
                           GetGameObject().Name());
        return;
    }
    const int count = NumberOfPanels();
    // Returning before _isSetUp is set keeps Update idle, and Setup can be called again once the
    // content has children.
    if (count == 0) {
        return;
    }
    const bool free = MovementType == ScrollType::Free;
    const bool horizontal = MovementAxis == ScrollAxis::Horizontal;
    scroll->SetHorizontal(free || horizontal);
    scroll->SetVertical(free || !horizontal);

    float c = 0;
    if (SizeControlMode == SizeControl::Fit) {
        // The viewport's size is copied once, so it must be laid out by now, and a later resize
        // isn't followed.
        Size = Viewport()->Size();
    } else {
        c = Size.x / 2;
    }

    // Free movement keeps the panels where they were authored. Culling, wrapping and layout all
    // work along a single axis, so their public settings are overwritten here.
    if (free) {
        UseOcclusionCulling = false;
        UseInfiniteScrolling = false;
        UseAutomaticLayout = false;
    }
    const Margins& m = AutomaticLayoutMargins;
    // Unequal margins shift the pivot off the middle: Left 20 and Right 40 with a width of 400
    // give 0.525, which moves the panel towards the smaller margin.
    const engine::Vector2 pivot{((m.Right - m.Left) / 2) / Size.x + 0.5f,
                                ((m.Top - m.Bottom) / 2) / Size.y + 0.5f};
    const engine::Vector2 anchor = horizontal ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 0};
    const float step = AutomaticLayoutSpacing + 1;
    _panels.clear();
    for (int i = 0; i < count; ++i) {
        auto* panel = dynamic_cast<engine::ui::RectTransform*>(&content->GetChild(static_cast<size_t>(i)));
        // A child that isn't a RectTransform is stored as null, so panel indexes still match the
        // order of the children.
        _panels.emplace_back(panel);
        if (panel == nullptr || free || !UseAutomaticLayout) {
            continue;
        }
        panel->SetAnchors(anchor, anchor);
        panel->SetPivot(pivot);
        panel->SetSizeDelta({Size.x - m.Left - m.Right, Size.y - m.Top - m.Bottom});
        const float fi = static_cast<float>(i);
        // Slots lie one size plus the spacing apart. With Fit, a width of 400 and spacing 0.25,
        // the panels sit at 200, 700 and 1200.
        panel->SetAnchoredPosition(horizontal ? engine::Vector2{c + Size.x / 2 + step * fi * Size.x, 0}
                                              : engine::Vector2{0, Size.y / 2 + Size.y * step * fi});
    }

    if (!free) {
        if (UseAutomaticLayout) {
            content->SetAnchors(anchor, anchor);
            content->SetPivot(horizontal ? engine::Vector2{0, 0.5f} : engine::Vector2{0.5f, 0});
            const float along = Along(Size, MovementAxis);
            // The gap after the last panel is taken off again: three panels of 400 at spacing 0.25
            // give 1500 - 100 = 1400.
            const float extent = along * step * static_cast<float>(count) - AutomaticLayoutSpacing * along;
            content->SetSizeDelta(horizontal ? engine::Vector2{2 * c + extent, Size.y}
                                             : engine::Vector2{2 * c + Size.x, extent});
        }
        if (UseInfiniteScrolling) {
            // Wrapping moves the panels and never brings the content back, so the content has to
            // be free to travel past its edges.
            scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Unrestricted);
            // The distance a panel jumps when it wraps. Content of 1400 plus 400 * 0.25 gives
            // 1500, three full slots, so the gap between last and first matches the others when
            // both spacings are equal.
            _contentSize = content->Size() + Size * InfiniteScrollingSpacing;
            HandleInfiniteScrolling(true);
        }
        if (UseOcclusionCulling) {
            HandleOcclusionCulling(true);
        }
    }

    if (_startingPanel < 0 || _startingPanel >= count) {
        engine::Log::Warning("ScrollSnap on '{}': starting panel {} of {} panels; starting at 0",
                             GetGameObject().Name(), _startingPanel, count);
        _startingPanel = 0;
    }
    engine::ui::RectTransform* start = Panel(_startingPanel);
    const engine::Vector2 startPosition = start != nullptr ? start->AnchoredPosition() : engine::Vector2{};
    content->SetAnchoredPosition(CenterPoint() - startPosition);
    // Without this, the first Update would read the initial placement as a burst of speed.
    _prevAnchoredPosition = content->AnchoredPosition();
    _centeredPanel = _selectedPanel = _startingPanel;

    // The click handlers hold a checked reference, so a click that arrives after this component is
    // gone does nothing.
    const engine::Ref<ScrollSnap> self(this);
    if (_previousButton) {
        _previousClick = _previousButton->OnClick().Subscribe([self] {
            if (self) {
                self->GoToPreviousPanel();
            }
        });
    }
    if (_nextButton) {
        _nextClick = _nextButton->OnClick().Subscribe([self] {
            if (self) {
                self->GoToNextPanel();
            }
        });
    }
    _isSetUp = true;
    // The content has moved to the starting panel since the earlier pass, so visibility is worked
    // out again. It is forced because the measured speed doesn't include that move.
    if (UseOcclusionCulling) {
        HandleOcclusionCulling(true);
    }
    OnPanelCentered.Invoke(_centeredPanel, _selectedPanel);
}

void ScrollSnap::OnDestroy() {
    _previousClick.Unsubscribe();
    _nextClick.Unsubscribe();
}

void ScrollSnap::GoToPanel(int panelNumber) {
    if (panelNumber < 0 || panelNumber >= static_cast<int>(_panels.size())) {
        engine::Log::Warning("ScrollSnap on '{}': there is no panel {}", GetGameObject().Name(), panelNumber);
        return;
    }
    _centeredPanel = panelNumber;
    _isSelected = true;
    OnPanelSelected.Invoke(_selectedPanel);
    // Without inertia, the scroll view's leftover speed can't pull against the glide. OnBeginDrag
    // turns it back on.
    if (UseHardSnapping) {
        if (engine::ui::ScrollRect* scroll = Scroll()) {
            scroll->SetInertia(false);
        }
    }
}

// Counts from the panel nearest the centre now, not from the current destination. At the last
// panel it wraps to 0 with infinite scrolling and otherwise selects the last one again.
void ScrollSnap::GoToNextPanel() {
    const int last = static_cast<int>(_panels.size()) - 1;
    int n = GetNearestPanel();
    if (n != last) {
        ++n;
    } else if (UseInfiniteScrolling) {
        n = 0;
    }
    GoToPanel(n);
}

void ScrollSnap::GoToPreviousPanel() {
    const int last = static_cast<int>(_panels.size()) - 1;
    int n = GetNearestPanel();
    if (n != 0) {
        --n;
    } else if (UseInfiniteScrolling) {
        n = last;
    }
    GoToPanel(n);
}

void ScrollSnap::OnBeginDrag(engine::ui::PointerEventData&) {
    if (UseHardSnapping) {
        if (engine::ui::ScrollRect* scroll = Scroll()) {
            scroll->SetInertia(true);
        }
    }
    _isDragging = true;
    _isSelected = false;
}

void ScrollSnap::OnDrag(engine::ui::PointerEventData&) {
    if (_isDragging && _isSetUp) {
        OnPanelSelecting.Invoke(GetNearestPanel());
    }
}

void ScrollSnap::OnEndDrag(engine::ui::PointerEventData&) {
    _isDragging = false;
    // Direction and speed are stored at release because SelectPanel may run many frames later,
    // when the content has slowed to the threshold. In free movement too, only MovementAxis
    // decides the direction.
    if (MovementAxis == ScrollAxis::Vertical) {
        _releaseDirection = _velocity.y > 0 ? ScrollDirection::Up : ScrollDirection::Down;
    } else {
        _releaseDirection = _velocity.x > 0 ? ScrollDirection::Right : ScrollDirection::Left;
    }
    _releaseSpeed = _velocity.Magnitude();
}

void ScrollSnap::OnPointerDown(engine::ui::PointerEventData&) {
    _isPressing = true;
}

void ScrollSnap::OnPointerUp(engine::ui::PointerEventData&) {
    _isPressing = false;
}

int ScrollSnap::GetNearestPanel() {
    int nearest = 0;
    float best = INFINITY;
    for (int i = 0; i < static_cast<int>(_panels.size()); ++i) {
        const float distance = DisplacementFromCenter(i).Magnitude();
        // The strict comparison gives a tie to the lower index.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void ScrollSnap::SelectPanel() {
    const int nearest = GetNearestPanel();
    const engine::Vector2 d = DisplacementFromCenter(nearest);
    if (SnapTargetMode != SnapTarget::Nearest && _releaseSpeed > MinimumSwipeSpeed) {
        const ScrollDirection dir = _releaseDirection;
        // Next means the panel that the swipe is bringing in. On a swipe to the right with the
        // nearest panel at +80, that panel has already passed the centre, so the one before it is
        // chosen; at -80 it is still arriving and is taken as the nearest.
        if (SnapTargetMode == SnapTarget::Next) {
            if ((d.x > 0 && dir == ScrollDirection::Right) || (d.y > 0 && dir == ScrollDirection::Up)) {
                GoToPreviousPanel();
                return;
            }
            if ((d.x < 0 && dir == ScrollDirection::Left) || (d.y < 0 && dir == ScrollDirection::Down)) {
                GoToNextPanel();
                return;
            }
        } else {
            // The opposite case returns to the panel being swiped away: on a swipe to the right
            // with the nearest at -80, the following panel, on its right, is chosen.
            if ((d.x < 0 && dir == ScrollDirection::Right) || (d.y < 0 && dir == ScrollDirection::Up)) {
                GoToNextPanel();
                return;
            }
            if ((d.x > 0 && dir == ScrollDirection::Left) || (d.y > 0 && dir == ScrollDirection::Down)) {
                GoToPreviousPanel();
                return;
            }
        }
    }
    GoToPanel(nearest);
}

void ScrollSnap::SnapToPanel() {
    engine::ui::RectTransform* content = Content();
    engine::ui::RectTransform* panel = Panel(_centeredPanel);
    if (panel == nullptr) {
        return;
    }
    const engine::Vector2 target = CenterPoint() - panel->AnchoredPosition();
    // Each frame covers a share of the remaining distance, so the glide slows as it arrives: at 60
    // frames per second and speed 10, about a sixth. The clamp stops a frame longer than 0.1 s
    // from overshooting.
    const float t = engine::Mathf::Clamp01(engine::Time::UnscaledDeltaTime() * SnapSpeed);
    const engine::Vector2 from = content->AnchoredPosition();
    content->SetAnchoredPosition(from + (target - from) * t);

    if (_centeredPanel == _selectedPanel) {
        OnPanelCentering.Invoke(_selectedPanel, _selectedPanel);
    } else if (DisplacementFromCenter(_centeredPanel).Magnitude() < Viewport()->Size().x / 10) {
        // The viewport's width also on a vertical carousel: what the authored carousels are tuned to.
        OnPanelCentered.Invoke(_centeredPanel, _selectedPanel);
        // Assigned after the event, so handlers receive both the new panel and the one being left.
        _selectedPanel = _centeredPanel;
    }
}

bool ScrollSnap::ContentMoved() {
    // The speed of the last frame: the snap and the scroll view both move the content between two
    // of these checks.
    return _velocity.SqrMagnitude() > 0;
}

void ScrollSnap::HandleOcclusionCulling(bool forceUpdate) {
    if (!UseOcclusionCulling || (!forceUpdate && !ContentMoved())) {
        return;
    }
    // Half the viewport plus one whole panel, which leaves a margin before a panel comes into
    // view. With both at 400 the limit is 600: a panel 500 away stays active, one 1000 away is
    // switched off.
    const float limit = Along(Viewport()->Size(), MovementAxis) / 2 + Along(Size, MovementAxis);
    for (int i = 0; i < static_cast<int>(_panels.size()); ++i) {
        if (engine::ui::RectTransform* panel = Panel(i)) {
            const bool visible = std::fabs(Along(DisplacementFromCenter(i), MovementAxis)) <= limit;
            if (panel->GetGameObject().ActiveSelf() != visible) {
                panel->GetGameObject().SetActive(visible);
            }
        }
    }
}

void ScrollSnap::HandleInfiniteScrolling(bool forceUpdate) {
    if (!UseInfiniteScrolling || (!forceUpdate && !ContentMoved())) {
        return;
    }
    const float half = Along(Content()->Size(), MovementAxis) / 2;
    const float wrap = Along(_contentSize, MovementAxis);
    const engine::Vector2 shift =
        MovementAxis == ScrollAxis::Horizontal ? engine::Vector2{wrap, 0} : engine::Vector2{0, wrap};
    for (int i = 0; i < static_cast<int>(_panels.size()); ++i) {
        engine::ui::RectTransform* panel = Panel(i);
        if (panel == nullptr) {
            continue;
        }
        const float along = Along(DisplacementFromCenter(i), MovementAxis);
        // A panel more than half the content's length from the centre jumps to the other end. With
        // content of 1400 and a wrap of 1500, one at +1000 lands at -500.
        if (along > half) {
            panel->SetAnchoredPosition(panel->AnchoredPosition() - shift);
        } else if (along < -half) {
            panel->SetAnchoredPosition(panel->AnchoredPosition() + shift);
        }
    }
}

void ScrollSnap::HandleTransitionEffects() {
    if (OnTransitionEffects.HandlerCount() == 0) {
        return;
    }
    for (int i = 0; i < static_cast<int>(_panels.size()); ++i) {
        if (engine::ui::RectTransform* panel = Panel(i)) {
            const engine::Vector2 d = DisplacementFromCenter(i);
            // Free movement reports a plain distance, while fixed movement keeps the sign, so
            // handlers can tell the two sides apart.
            OnTransitionEffects.Invoke(panel->GetGameObject(), MovementType == ScrollType::Free
                                                                   ? d.Magnitude()
                                                                   : Along(d, MovementAxis));
        }
    }
}

void ScrollSnap::HandleSwipeGestures() {
    engine::ui::ScrollRect* scroll = Scroll();
    if (UseSwipeGestures) {
        const bool free = MovementType == ScrollType::Free;
        scroll->SetHorizontal(free || MovementAxis == ScrollAxis::Horizontal);
        scroll->SetVertical(free || MovementAxis == ScrollAxis::Vertical);
    } else {
        // With swipes off, both axes are locked during a drag so that the finger can't move the
        // content, then released again for other scrolling.
        scroll->SetHorizontal(!_isDragging);
        scroll->SetVertical(!_isDragging);
    }
}

void ScrollSnap::Update() {
    if (!_isSetUp || _panels.empty() || Content() == nullptr || Viewport() == nullptr) {
        return;
    }
    HandleOcclusionCulling();
    if (_isSelected) {
        // With swipes on, a finger resting on the carousel holds the glide; with swipes off, the
        // glide carries on regardless.
        if (!((_isDragging || _isPressing) && UseSwipeGestures)) {
            SnapToPanel();
        }
    } else if (!_isDragging) {
        const engine::ui::ScrollRect* scroll = Scroll();
        // A threshold of -1 picks a panel on the first Update after release, whatever the speed.
        // Any other value waits until the scroll view has slowed to it.
        if (ThresholdSpeedToSnap == -1 || scroll->Velocity().Magnitude() <= ThresholdSpeedToSnap) {
            SelectPanel();
        }
    }
    HandleInfiniteScrolling();
    HandleTransitionEffects();
    HandleSwipeGestures();

    // Measured after the snap, so the speed covers this frame's glide as well as what the scroll
    // view moved since the last Update. Wrapping doesn't disturb it, because that shifts panels
    // and not the content.
    const engine::Vector2 position = Content()->AnchoredPosition();
    const float dt = engine::Time::UnscaledDeltaTime();
    // A frame of no time (a paused clock) keeps the last speed rather than dividing by zero.
    if (dt > 0) {
        _velocity = (position - _prevAnchoredPosition) / dt;
    }
    _prevAnchoredPosition = position;
}

}  // namespace fendrel
