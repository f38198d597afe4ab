/*
 * Replaces the global operator new and delete, so that requests through them raise one shared
 * atomic counter. A CountAllocations scope keeps the counter's value from its opening, and Count()
 * subtracts it from the present one. Nothing resets the counter and frees do not lower it, so
 * scopes may nest. Allocations by other threads count as well.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>

#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};

void* Allocate(size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    ++g_allocations;
    const size_t a = static_cast<size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc may require: 100 bytes at 64
    // become 128.
    const size_t rounded = ((size == 0 ? 1 : size) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
// Bypasses Allocate because failure must come back as null, not as an exception.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace testsupport {

long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

CountAllocations::CountAllocations() : _start(AllocationCount()) {}
CountAllocations::~CountAllocations() = default;
long long CountAllocations::Count() const {
    return AllocationCount() - _start;
}

}  // namespace testsupport
