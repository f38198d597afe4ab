#pragma once
// CutoutMask: a dimmed layer (its own rectangle, usually the whole screen, in its colour) with a
// hole over a target rectangle, which may live in any canvas. The hole is cut with a stencil, so
// it follows the target's rotation. Taps inside the hole pass through to whatever lies under the
// layer; taps elsewhere on the layer are stopped by it. Without a hole (or with its object
// inactive) it is a plain blocker.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RectTransform;

class CutoutMask : public Graphic {
public:
    RectTransform* Hole() const { return _hole.Get(); }
    void SetHole(RectTransform* hole);

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Draw(CanvasBuilder& builder, const DrawState& state) override;

private:
    bool HoleActive() const;
    // The hole's screen corners, to notice when a hole in another canvas moved.
    bool HoleMoved();

    Ref<RectTransform> _hole;
    UiMesh _holeMesh;
    Vector3 _drawnCorners[4];
    Subscription _beforeRender;
};

// GradientEffect: a two-colour gradient over a graphic, multiplied into its vertex colours:
// `from` at the top (Vertical) or the left (Horizontal), `to` at the other side.
class GradientEffect : public UiBehaviour, public IMeshModifier {
public:
    enum class Direction { Vertical, Horizontal };

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    const Color& From() const { return _from; }
    const Color& To() const { return _to; }
    void SetColors(const Color& from, const Color& to);

    void ModifyMesh(UiMesh& mesh) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    Direction _direction = Direction::Vertical;
    Color _from = Color::White();
    Color _to = Color::White();
};

}  // namespace engine::ui
