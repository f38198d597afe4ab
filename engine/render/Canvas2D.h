#pragma once
// Canvas2D: 2-D drawing in pixels, for the UI toolkit and other overlays. It is what the UI's
// canvases draw through; it knows nothing of UI layout.
//
// When: inside IRenderOverlay::OnRenderOverlay (see RenderSystem::AddOverlay). An overlay added
// without a camera draws over the whole screen after every 3-D camera; one tied to a camera draws
// right after that camera's pass, into its target (a RenderTexture or the screen) and its pixel
// rect. Outside those calls the canvas refuses to draw (an error is logged once).
//
// Coordinates: pixels of the drawing area, origin at its bottom-left corner, y up (the same as
// screen points and Camera::PixelRect). Width() and Height() give its size.
//
// Colour: vertex colours are straight alpha; the canvas blends premultiplied (ONE,
// ONE_MINUS_SRC_ALPHA), converting colours and straight-alpha textures as it draws, so a
// RenderTexture (which holds premultiplied colour) shows correctly over the UI. Textures may be
// RGBA8 (images, render textures), R8 (alpha masks) or distance-field glyph atlases (Font).
//
// Batching: consecutive quads with the same texture, clip and mask state go out as one draw call;
// changing any of them flushes. Nothing allocates once the buffers have grown.
//
// Clipping: PushScissor(rect) clips to rect intersected with the enclosing scissor; PopScissor.
//
// Masks (stencil): BeginMask(inverted); draw the mask's shape (it writes no colour); EndMaskShape();
// draw the content, which shows only inside the shape, or with `inverted` only outside it (a
// cut-out hole, as for a tutorial spotlight); EndMask() takes the mask away (the shape's quads are
// replayed to undo it). Masks nest: content inside an inner mask shows where every enclosing mask
// lets it, and an inverted mask cuts its hole out of its parent's area.
//
// Text: Font lays glyph quads out (Font::LayoutLine); DrawGlyphs draws them in one batch per
// atlas, with an optional outline. DrawText does both for a single line.
#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTypes.h"

#include <string_view>
#include <vector>

namespace engine {

class RenderSystem;
class Texture;

class Canvas2D {
public:
    explicit Canvas2D(RenderSystem& system);

    float Width() const { return _viewport.width; }
    float Height() const { return _viewport.height; }
    bool IsDrawing() const { return _drawing; }

    // An axis-aligned quad; `uv` is the part of the texture to show (0..1, bottom-left origin).
    void DrawQuad(const Rect& rect, Color color, const Texture* texture = nullptr,
                  const Rect& uv = Rect(0, 0, 1, 1));
    // Any quad: four corners in order around it (rotated and gradient-coloured images).
    void DrawQuad(const Vertex2D corners[4], const Texture* texture = nullptr);

    void DrawGlyphs(const Font& font, const GlyphQuad* quads, size_t count, Color color,
                    Color outlineColor = Color::Clear(), float outlineWidth = 0.0f);
    // One line with its baseline starting at `origin`, `size` pixels high; returns its width.
    float DrawText(Font& font, std::string_view utf8, Vector2 origin, float size, Color color,
                   Color outlineColor = Color::Clear(), float outlineWidth = 0.0f);

    void PushScissor(const Rect& rect);
    void PopScissor();

    void BeginMask(bool inverted = false);
    void EndMaskShape();
    void EndMask();

    // Sends what is batched now (the canvas does this itself when state changes and at the end).
    void Flush();

    // The RenderSystem brackets each overlay group with these.
    void Begin(const RenderTexture* target, const Rect& viewport);
    void End();

private:
    struct Mask {
        bool inverted;
        size_t shapeStart;  // into _maskVertices
        size_t shapeEnd;
    };
    enum class Phase : uint8_t { Content, Shape };

    bool CanDraw();
    void SetState(const State2D& state);
    State2D ContentState(const Texture* texture) const;
    void Emit(const Vertex2D* quad, const State2D& state);

    RenderSystem& _system;
    bool _drawing = false;
    bool _warned = false;
    bool _stencilCleared = false;
    const RenderTexture* _target = nullptr;
    Rect _viewport;
    std::vector<Vertex2D> _vertices;
    State2D _state;
    std::vector<Rect> _scissors;
    std::vector<Mask> _masks;
    std::vector<Vertex2D> _maskVertices;
    Phase _phase = Phase::Content;
    std::vector<GlyphQuad> _glyphs;
};

}  // namespace engine
