#pragma once
// ScrollRect: drags its content inside a viewport (its own rectangle unless one is set) along the
// axes it allows. At the edges the content stops (Clamped), stretches with resistance and springs
// back over `elasticity` seconds (Elastic), or goes anywhere (Unrestricted). Released with speed
// it coasts, slowing by decelerationRate per second (inertia). Velocity can be read and set;
// normalizedPosition is 0..1 across the scrollable range (0 = left/bottom). OnValueChanged reports
// the normalised position whenever the content, its size or the viewport moved. Scrollbars follow
// the content and drive it. Clipping is the viewport's RectMask2D. Time is unscaled.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = Ref<RectTransform>(content); }
    RectTransform* Viewport() const;  // the set viewport, else its own rectangle
    void SetViewport(RectTransform* viewport) { _viewport = Ref<RectTransform>(viewport); }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = Mathf::Clamp01(rate); }

    Scrollbar* HorizontalScrollbar() const { return _hScrollbar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    Scrollbar* VerticalScrollbar() const { return _vScrollbar.Get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }

    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    float NormalizedOnAxis(int axis) const;
    void UpdateScrollbars(Vector2 offset);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Ref<Scrollbar> _hScrollbar;
    Ref<Scrollbar> _vScrollbar;
    Subscription _hScrollbarChanged;
    Subscription _vScrollbarChanged;

    Rect _viewBounds;
    Rect _contentBounds;
    Rect _prevViewBounds;
    Rect _prevContentBounds;
    Vector2 _prevPosition;
    Vector2 _velocity;
    Vector2 _pointerStartLocal;
    Vector2 _contentStart;
    bool _dragging = false;
    bool _hasPrev = false;
    Event<Vector2> _onValueChanged;
};

}  // namespace engine::ui
