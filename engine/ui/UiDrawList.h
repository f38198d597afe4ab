#pragma once
// UiDrawList: what one sorting canvas draws this frame, in the terms of the renderer's 2-D canvas
// (engine/render/Canvas2D.h). Vertices are in screen pixels (bottom-left origin), four per quad in
// the order bottom-left, top-left, top-right, bottom-right, with straight-alpha colours (the 2-D
// canvas blends premultiplied). Commands run in order:
//   Quads        - `vertexCount / 4` quads sampling `texture` (null: plain colour), scissored to
//                  `clip` when `clipped`
//   BeginMask    - starts a stencil mask (`inverted`: content shows outside the shape only)
//   EndMaskShape - the quads since BeginMask were the mask's shape; content follows
//   EndMask      - removes the innermost mask
#include "engine/render/Rect.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <vector>

namespace engine {
class Canvas2D;
class Texture;
}  // namespace engine

namespace engine::ui {

enum class UiDrawOp : uint8_t { Quads, BeginMask, EndMaskShape, EndMask };

struct UiDrawCommand {
    UiDrawOp op = UiDrawOp::Quads;
    const Texture* texture = nullptr;
    bool clipped = false;
    Rect clip;
    bool inverted = false;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

struct UiDrawList {
    std::vector<Vertex2D> vertices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        commands.clear();
    }
    size_t QuadCount() const { return vertices.size() / 4; }
    // After a frame is built: a canvas's content varies from frame to frame (numbers popping up
    // over an empty canvas, a counter gaining a digit), so the list has room for kMinQuads quads
    // and kMinCommands commands from its first frame on, and a busier frame than the first does
    // not allocate. Clearing keeps the room, so the list only grows past its largest frame.
    void KeepRoom();
    static constexpr size_t kMinQuads = 256;
    static constexpr size_t kMinCommands = 32;
    // Plays the list into a 2-D canvas that is drawing.
    void DrawTo(Canvas2D& canvas) const;
};

}  // namespace engine::ui
