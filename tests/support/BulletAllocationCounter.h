#pragma once
// Counts the blocks the physics library takes from the heap, which the global operator new never
// sees: the engine's physics allocator recycles freed blocks and takes fresh ones from a block
// source, which this header replaces with a counting one. Including it in one file of a binary
// installs the counting source for the whole binary.
#include "engine/physics/BulletHeap.h"

#include <atomic>
#include <cstdlib>

namespace testsupport {

inline std::atomic<long long> bulletAllocations{0};

inline void* CountingBulletAlloc(size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
inline void CountingBulletFree(void* p) {
    std::free(p);
}
inline const bool bulletAllocationsHooked =
    (engine::SetPhysicsBlockSource(CountingBulletAlloc, CountingBulletFree), true);

inline long long BulletAllocationCount() {
    return bulletAllocations.load();
}

}  // namespace testsupport
