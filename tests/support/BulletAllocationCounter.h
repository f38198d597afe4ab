#pragma once
// Counts the allocations the physics library makes through its own allocator hooks, which the
// global operator new never sees. Including this header in one file of a binary installs the
// counting hooks for the whole binary.
#include <LinearMath/btAlignedAllocator.h>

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
    (btAlignedAllocSetCustom(CountingBulletAlloc, CountingBulletFree), true);

inline long long BulletAllocationCount() {
    return bulletAllocations.load();
}

}  // namespace testsupport
