#pragma once
// Recycled coroutine frames. Tasks and routines are made for every load, volley and effect: their
// frames come from per-thread free lists by size class (64-byte steps up to 4 KB), so that steady
// play reuses the frames of finished coroutines instead of allocating. Larger frames, and frames
// beyond a class's cap, use the global heap.
#include <cstddef>

namespace engine {

// Makes `count` frames ready for each small frame size (up to 256 bytes), so that that many
// small routines and tasks can run at once, a burst of them in play, without allocating.
void ReserveCoroutineFrames(std::size_t count);

}  // namespace engine

namespace engine::detail {

void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
// Fills this thread's list for frames of `size` up to `count` free frames (within the class's
// cap), so that that many coroutines of the size can run at once without allocating.
void ReserveFrames(std::size_t size, std::size_t count);

}  // namespace engine::detail
