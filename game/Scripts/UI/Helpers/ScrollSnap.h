#pragma once
// A carousel over the scroll view on the same object: the children of its content are panels, and
// after a drag slows down one of them glides to the centre of the viewport (the nearest, or the
// next or previous one after a fast release). It can lay the panels out, wrap round endlessly,
// switch off panels out of view and report each panel's distance from the centre for effects.
// Nothing runs before Setup. The scroll view moves the content in LateUpdate; the carousel picks and
// snaps in Update, both on real time.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace fendrel {

enum class ScrollAxis { Horizontal = 0, Vertical = 1 };
enum class ScrollType { Fixed = 0, Free = 1 };
enum class SizeControl { Manual = 0, Fit = 1 };
enum class SnapTarget { Nearest = 0, Previous = 1, Next = 2 };
enum class ScrollDirection { Right = 0, Left = 1, Up = 2, Down = 3 };

struct Margins {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;

    Margins() = default;
    explicit Margins(float all) : Left(all), Right(all), Top(all), Bottom(all) {}
    Margins(float horizontal, float vertical)
        : Left(horizontal), Right(horizontal), Top(vertical), Bottom(vertical) {}
    Margins(float left, float right, float top, float bottom)
        : Left(left), Right(right), Top(top), Bottom(bottom) {}
};

class ScrollSnap final : public engine::Component,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
public:
    engine::Event<int> OnPanelSelecting;
    engine::Event<int> OnPanelSelected;
    engine::Event<int, int> OnPanelCentering;
    engine::Event<int, int> OnPanelCentered;
    engine::Event<engine::GameObject&, float> OnTransitionEffects;

    void Setup();
    void GoToPanel(int panelNumber);
    void GoToNextPanel();
    void GoToPreviousPanel();

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

    engine::ui::RectTransform* Content();
    engine::ui::RectTransform* Viewport();
    int NumberOfPanels();
    // The content's children at Setup, in order; a destroyed one reads null.
    engine::ui::RectTransform* Panel(int index) const;
    int CenteredPanel() const { return _centeredPanel; }
    int SelectedPanel() const { return _selectedPanel; }
    engine::Vector2 Velocity() const { return _velocity; }
    void SetVelocity(engine::Vector2 velocity);
    int StartingPanel() const { return _startingPanel; }
    void SetStartingPanel(int panel) { _startingPanel = panel; }

    // Scene data.
    ScrollAxis MovementAxis = ScrollAxis::Horizontal;
    ScrollType MovementType = ScrollType::Fixed;
    engine::Vector2 Size{400, 250};
    Margins AutomaticLayoutMargins;
    SizeControl SizeControlMode = SizeControl::Fit;
    bool UseAutomaticLayout = true;
    float AutomaticLayoutSpacing = 0.25f;
    bool UseOcclusionCulling = false;
    bool UseSwipeGestures = true;
    bool UseInfiniteScrolling = false;
    float InfiniteScrollingSpacing = 0.25f;
    float MinimumSwipeSpeed = 0;
    SnapTarget SnapTargetMode = SnapTarget::Next;
    float SnapSpeed = 10;
    bool UseHardSnapping = false;
    float ThresholdSpeedToSnap = -1;
    void SetPreviousButton(engine::ui::Button* button) { _previousButton = button; }
    void SetNextButton(engine::ui::Button* button) { _nextButton = button; }

private:
    void Update() override;
    void OnDestroy() override;

    engine::ui::ScrollRect* Scroll();
    engine::Vector2 CenterPoint();
    engine::Vector2 DisplacementFromCenter(int index);
    int GetNearestPanel();
    void SelectPanel();
    void SnapToPanel();
    void HandleOcclusionCulling(bool forceUpdate = false);
    void HandleInfiniteScrolling(bool forceUpdate = false);
    void HandleTransitionEffects();
    void HandleSwipeGestures();
    bool ContentMoved();

    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::ui::Button> _previousButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Subscription _previousClick;
    engine::Subscription _nextClick;
    std::vector<engine::Ref<engine::ui::RectTransform>> _panels;
    int _startingPanel = 0;
    int _centeredPanel = 0;
    int _selectedPanel = 0;
    engine::Vector2 _velocity;
    engine::Vector2 _prevAnchoredPosition;
    engine::Vector2 _contentSize;
    bool _isSetUp = false;
    bool _isPressing = false;
    bool _isDragging = false;
    bool _isSelected = true;
    float _releaseSpeed = 0;
    ScrollDirection _releaseDirection = ScrollDirection::Right;
};

}  // namespace fendrel
