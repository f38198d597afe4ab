#pragma once
// The physics library's memory. Adding a collider to the world allocates its broadphase proxy and
// tree nodes, and removing it frees them, so a pooled collider lent and returned would allocate
// on every use. The library's allocator is replaced (before any of its objects exist) by one that
// keeps freed blocks in lists by size class (16-byte steps up to 1 KB) and hands them out again;
// larger blocks, and the first block of each, come from the block source (the heap).
#include <cstddef>

namespace engine {

using PhysicsBlockAlloc = void* (*)(std::size_t size);
using PhysicsBlockFree = void (*)(void* block);

// Where fresh blocks come from and where large ones go back: std::malloc and std::free unless a
// test that counts them installs its own pair.
void SetPhysicsBlockSource(PhysicsBlockAlloc alloc, PhysicsBlockFree free);

namespace detail {
// Makes sure the replacement is in place (it is installed while the program starts).
void EnsurePhysicsHeap();
}  // namespace detail

}  // namespace engine
