/*
 * Collects textured quads into batches and sends them to the render backend, with nested scissors
 * and stencil masks. Between Begin and End, each draw call derives its state from the open
 * scissors and masks, and Emit queues its quads until the state changes or the batch is full. A
 * mask runs BeginMask, shape drawing, EndMaskShape, content, EndMask. The stencil holds a nesting
 * level, and content under n masks draws only where it equals n.
 */
#include "engine/render/Canvas2D.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr size_t kMaxQuadsPerDraw = 4096;

// Decides whether quads may share a draw. A field added to State2D must be compared here too, or
// quads that differ in it are drawn with the state of the first.
bool SameState(const State2D& a, const State2D& b) {
    return a.texture == b.texture && a.scissor == b.scissor && a.scissorRect == b.scissorRect &&
           a.stencil == b.stencil && a.stencilRef == b.stencilRef && a.outlineColor == b.outlineColor &&
           a.outlineWidth == b.outlineWidth;
}

void RectCorners(const Rect& r, const Rect& uv, Color32 c, Vertex2D out[4]) {
    out[0] = {{r.x, r.y}, {uv.x, uv.y}, c};
    out[1] = {{r.x, r.YMax()}, {uv.x, uv.YMax()}, c};
    out[2] = {{r.XMax(), r.YMax()}, {uv.XMax(), uv.YMax()}, c};
    out[3] = {{r.XMax(), r.y}, {uv.XMax(), uv.y}, c};
}
}  // namespace

Canvas2D::Canvas2D(RenderSystem& system) : _system(system) {
    // Room for a full batch, which Emit and EndMask never exceed, so queuing quads does not
    // reallocate.
    _vertices.reserve(kMaxQuadsPerDraw * 4);
    _scissors.reserve(16);
    _masks.reserve(8);
    _maskVertices.reserve(256);
    _glyphs.reserve(256);
}

// Resets all per-overlay state, so scissors or masks left open by the previous overlay cannot
// reach this one.
void Canvas2D::Begin(const RenderTexture* target, const Rect& viewport) {
    _drawing = true;
    _target = target;
    _viewport = viewport;
    _vertices.clear();
    _scissors.clear();
    _masks.clear();
    _maskVertices.clear();
    _phase = Phase::Content;
    _stencilCleared = false;
    _state = State2D{};
    _system.Backend().Begin2D(target, viewport);
}

void Canvas2D::End() {
    if (!_drawing) {
        return;
    }
    if (!_masks.empty() || !_scissors.empty()) {
        Log::Warning("Canvas2D: an overlay left {} masks and {} scissors open; they are dropped",
                     _masks.size(), _scissors.size());
    }
    // The last batch is still queued here and has to reach the backend before End2D.
    Flush();
    _system.Backend().End2D();
    _drawing = false;
}

bool Canvas2D::CanDraw() {
    if (_drawing) {
        return true;
    }
    // Logged once for the life of the canvas, since a misplaced draw would otherwise repeat the
    // error every frame.
    if (!_warned) {
        Log::Error("Canvas2D: drawing outside an overlay's OnRenderOverlay is ignored");
        _warned = true;
    }
    return false;
}

State2D Canvas2D::ContentState(const Texture* texture) const {
    State2D s;
    s.texture = texture;
    s.scissor = true;
    // Scissors are relative to the viewport, so the default starts at 0, 0 rather than at the
    // viewport's own corner.
    s.scissorRect = _scissors.empty() ? Rect(0, 0, _viewport.width, _viewport.height) : _scissors.back();
    if (_phase == Phase::Shape) {
        // Writing the innermost mask's shape; `depth` masks enclose the content afterwards.
        const int parent = static_cast<int>(_masks.size()) - 1;
        // For a second nested mask parent is 1. A normal shape raises 1 to 2; an inverted one
        // lowers 2 to 1, because BeginMask has already raised the whole area. Either way the
        // content then tests for 2.
        if (_masks.back().inverted) {
            s.stencil = StencilOp2D::Decrement;
            s.stencilRef = parent + 1;
        } else {
            s.stencil = StencilOp2D::Increment;
            s.stencilRef = parent;
        }
    } else if (!_masks.empty()) {
        s.stencil = StencilOp2D::TestEqual;
        s.stencilRef = static_cast<int>(_masks.size());
    }
    return s;
}

void Canvas2D::SetState(const State2D& state) {
    if (!SameState(state, _state)) {
        // Queued quads belong to the old state, so they must go out before it is replaced.
        Flush();
        _state = state;
    }
}

void Canvas2D::Emit(const Vertex2D* quad, const State2D& state) {
    SetState(state);
    if (_vertices.size() >= kMaxQuadsPerDraw * 4) {
        Flush();
    }
    _vertices.insert(_vertices.end(), quad, quad + 4);
    // Shape quads are kept as well, because EndMask draws them again to undo their stencil change.
    if (_phase == Phase::Shape) {
        _maskVertices.insert(_maskVertices.end(), quad, quad + 4);
    }
}

void Canvas2D::Flush() {
    if (_vertices.empty()) {
        return;
    }
    const int quads = static_cast<int>(_vertices.size() / 4);
    _system.Backend().Draw2D(_vertices.data(), quads, _state);
    _system.CountCanvasDraw(quads);
    _vertices.clear();
}

// The batch holds only the texture's pointer, so the texture must stay alive until the flush,
// which may come as late as End.
void Canvas2D::DrawQuad(const Rect& rect, Color color, const Texture* texture, const Rect& uv) {
    if (!CanDraw()) {
        return;
    }
    Vertex2D q[4];
    RectCorners(rect, uv, color.ToRGBA8(), q);
    Emit(q, ContentState(texture));
}

void Canvas2D::DrawQuad(const Vertex2D corners[4], const Texture* texture) {
    if (!CanDraw()) {
        return;
    }
    Emit(corners, ContentState(texture));
}

void Canvas2D::DrawGlyphs(const Font& font, const GlyphQuad* quads, size_t count, Color color,
                          Color outlineColor, float outlineWidth) {
    if (!CanDraw() || count == 0) {
        return;
    }
    State2D s = ContentState(font.Atlas().get());
    // Without a visible outline the state keeps its default outline fields, so plain text that
    // differs only in an unused outline colour still shares a batch.
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        s.outlineColor = outlineColor;
        s.outlineWidth = Mathf::Clamp(outlineWidth, 0.0f, 0.5f);
    }
    const Color32 c = color.ToRGBA8();
    Vertex2D q[4];
    for (size_t i = 0; i < count; ++i) {
        RectCorners(quads[i].rect, quads[i].uv, c, q);
        Emit(q, s);
    }
}

float Canvas2D::DrawText(Font& font, std::string_view utf8, Vector2 origin, float size, Color color,
                         Color outlineColor, float outlineWidth) {
    // A scratch list reused between calls to keep its memory. Layout also runs outside an overlay,
    // so the width is returned even when nothing is drawn.
    _glyphs.clear();
    const float width = font.LayoutLine(utf8, origin, size, _glyphs);
    DrawGlyphs(font, _glyphs.data(), _glyphs.size(), color, outlineColor, outlineWidth);
    return width;
}

void Canvas2D::PushScissor(const Rect& rect) {
    const Rect outer = _scissors.empty() ? Rect(0, 0, _viewport.width, _viewport.height) : _scissors.back();
    // Intersecting means a nested scissor can only narrow the outer one: 50 to 150 inside 0 to 100
    // leaves 50 to 100. No flush is needed, as the next draw picks up the new rect through its
    // state.
    _scissors.push_back(outer.Intersect(rect));
}

void Canvas2D::PopScissor() {
    if (_scissors.empty()) {
        Log::Error("Canvas2D: PopScissor without a PushScissor");
        return;
    }
    _scissors.pop_back();
}

void Canvas2D::BeginMask(bool inverted) {
    if (!CanDraw()) {
        return;
    }
    if (_phase == Phase::Shape) {
        Log::Error("Canvas2D: BeginMask while a mask's shape is being drawn; call EndMaskShape first");
        return;
    }
    Flush();
    // Cleared once per overlay, and only if it uses a mask. Later masks rely on EndMask having put
    // the levels back.
    if (!_stencilCleared) {
        _system.Backend().ClearStencil2D();
        _stencilCleared = true;
    }
    const int parent = static_cast<int>(_masks.size());
    _masks.push_back({inverted, _maskVertices.size(), _maskVertices.size()});
    if (inverted) {
        // Everything the parent shows moves to this mask's level; the shape then cuts back out.
        State2D s = ContentState(nullptr);
        s.stencil = StencilOp2D::Increment;
        s.stencilRef = parent;
        // Covers the whole viewport whatever scissor is open, to match the equally full quad that
        // EndMask uses to undo it.
        s.scissorRect = Rect(0, 0, _viewport.width, _viewport.height);
        Vertex2D q[4];
        RectCorners(Rect(0, 0, _viewport.width, _viewport.height), Rect(0, 0, 1, 1), {255, 255, 255, 255}, q);
        // Must come before the phase changes to Shape, or this full quad would be recorded as part
        // of the shape.
        Emit(q, s);
    }
    _phase = Phase::Shape;
}

void Canvas2D::EndMaskShape() {
    if (_phase != Phase::Shape) {
        Log::Error("Canvas2D: EndMaskShape without a BeginMask");
        return;
    }
    Flush();
    // Fixes the range to replay. Masks nested in the content append their shapes after it.
    _masks.back().shapeEnd = _maskVertices.size();
    _phase = Phase::Content;
}

void Canvas2D::EndMask() {
    if (_masks.empty()) {
        Log::Error("Canvas2D: EndMask without a BeginMask");
        return;
    }
    // A mask closed without content still needs its shape range ended, or the replay below would
    // find it empty.
    if (_phase == Phase::Shape) {
        EndMaskShape();
    }
    Flush();
    const Mask mask = _masks.back();
    const int level = static_cast<int>(_masks.size());
    State2D s = ContentState(nullptr);
    // Takes this mask's pixels from its level back to the parent's, so that content drawn
    // afterwards passes the parent's test again.
    s.stencil = StencilOp2D::Decrement;
    s.stencilRef = level;
    s.scissorRect = Rect(0, 0, _viewport.width, _viewport.height);
    SetState(s);
    // The inverted shape has already lowered its own pixels, so one full quad brings down the
    // rest.
    if (mask.inverted) {
        Vertex2D q[4];
        RectCorners(Rect(0, 0, _viewport.width, _viewport.height), Rect(0, 0, 1, 1), {255, 255, 255, 255}, q);
        _vertices.insert(_vertices.end(), q, q + 4);
    } else {
        // Replays the shape; textures do not matter to the stencil.
        for (size_t i = mask.shapeStart; i + 3 < mask.shapeEnd; i += 4) {
            if (_vertices.size() >= kMaxQuadsPerDraw * 4) {
                Flush();
            }
            _vertices.insert(_vertices.end(), _maskVertices.begin() + static_cast<std::ptrdiff_t>(i),
                             _maskVertices.begin() + static_cast<std::ptrdiff_t>(i + 4));
        }
    }
    Flush();
    // Inner masks have already removed their shapes, so this one is last in the list and cutting
    // at its start drops exactly it.
    _maskVertices.resize(mask.shapeStart);
    _masks.pop_back();
}

}  // namespace engine
