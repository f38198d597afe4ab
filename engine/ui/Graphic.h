#pragma once
// Graphic: a UI component that draws (images, texts, the cut-out, particles). It owns a colour, a
// raycastTarget flag (whether the event system can hit it) and a mesh in local space that is
// remade only when something it depends on changed (SetVerticesDirty); the canvas places the mesh
// on screen and multiplies in the tint and the canvas-group alpha when it builds its draw list.
//
// The tint is a second colour, like a renderer's colour, that selectables cross-fade for their
// normal/pressed/disabled states without touching the authored colour.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiMesh.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Canvas;
class CanvasBuilder;
struct DrawState;

class Graphic : public UiBehaviour {
public:
    const engine::Color& GetColor() const { return _color; }
    void SetColor(const engine::Color& color);
    // The colour's alpha alone (what fades tween).
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha);

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value);

    // Tint multiplied in at draw time; cross-fades run on unscaled or scaled time.
    const engine::Color& TintColor() const { return _tint; }
    void SetTintColor(const engine::Color& tint);
    void CrossFadeColor(const engine::Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // What the quads sample; null draws plain colour.
    virtual const Texture* MainTexture() const { return nullptr; }

    // Hit test refinement after the rectangle test (a cut-out's hole, for instance).
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetAllDirty() {
        SetVerticesDirty();
        SetLayoutDirty();
    }

    // The mesh as it will be drawn (rebuilt first when dirty), in local space.
    const UiMesh& Mesh();
    // Position in its canvas's draw order after the last build; -1 when it was not drawn.
    int Depth() const { return _depth; }
    Canvas* GetCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
    void OnTransformParentChanged() override { SetAllDirty(); }

    // Fills the mesh in local space. The default is the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(UiMesh& mesh);
    // Emits the graphic into its canvas's draw list. Overridden by graphics that draw more than
    // their mesh in one step (the cut-out's stencil passes).
    virtual void Draw(CanvasBuilder& builder, const DrawState& state);
    // Graphics whose mesh depends on the canvas scale (text rasterised at the screen size).
    virtual bool DependsOnCanvasScale() const { return false; }
    float BuiltScale() const { return _builtScale; }
    // For constructors of graphics that are not hit by default (no object exists yet).
    void InitRaycastTarget(bool value) { _raycastTarget = value; }

private:
    friend class CanvasBuilder;
    friend class UiSystem;

    void EnsureMesh(float canvasScale);
    // Advances a running cross-fade; false once it has finished.
    bool StepFade(float scaledDelta, float unscaledDelta);

    engine::Color _color = engine::Color::White();
    engine::Color _tint = engine::Color::White();
    bool _raycastTarget = true;
    bool _meshDirty = true;
    float _builtScale = 0.0f;
    int _depth = -1;
    UiMesh _mesh;
    Rect _meshBounds;  // of _mesh, made with it

    struct Fade {
        engine::Color from;
        engine::Color to;
        float elapsed = 0;
        float duration = 0;
        bool unscaled = true;
        bool running = false;
    } _fade;
};

}  // namespace engine::ui
