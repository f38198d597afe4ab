/*
 * Replays a recorded list of quads and mask steps into a 2-D canvas, in the order recorded, and
 * reserves space for the list ahead of time.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/render/Canvas2D.h"

namespace engine::ui {

void UiDrawList::KeepRoom() {
    // Four vertices per quad: 256 quads need room for 1024 vertices.
    if (vertices.capacity() < kMinQuads * 4) {
        vertices.reserve(kMinQuads * 4);
    }
    if (commands.capacity() < kMinCommands) {
        commands.reserve(kMinCommands);
    }
}

void UiDrawList::DrawTo(Canvas2D& canvas) const {
    for (const UiDrawCommand& command : commands) {
        switch (command.op) {
            case UiDrawOp::Quads: {
                // The scissor is pushed and popped within one command, so it never carries over to
                // the next.
                if (command.clipped) {
                    canvas.PushScissor(command.clip);
                }
                const uint32_t end = command.firstVertex + command.vertexCount;
                // With firstVertex 8 and vertexCount 8, quads start at 8 and 12. Fewer than four
                // leftover vertices are not drawn.
                for (uint32_t v = command.firstVertex; v + 4 <= end; v += 4) {
                    canvas.DrawQuad(&vertices[v], command.texture);
                }
                if (command.clipped) {
                    canvas.PopScissor();
                }
                break;
            }
            case UiDrawOp::BeginMask:
                canvas.BeginMask(command.inverted);
                break;
            case UiDrawOp::EndMaskShape:
                canvas.EndMaskShape();
                break;
            case UiDrawOp::EndMask:
                canvas.EndMask();
                break;
        }
    }
}

}  // namespace engine::ui
