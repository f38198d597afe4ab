/*
 * Routes the replaced global operator new forms through malloc or aligned_alloc and adds one to a
 * shared counter for each call. The deletes only free, so the counter never goes down and measures
 * allocations made, not memory in use. A CountAllocations scope remembers the counter when it
 * opens and reports the difference, so scopes can nest without resetting each other. Direct calls
 * to malloc are not counted.
 */
#include "tests/engine/tween/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
size_t g_allocations = 0;

void* Allocate(size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would be mistaken for running out of memory, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(size_t size, std::align_val_t align) {
    ++g_allocations;
    const size_t a = static_cast<size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc requires of portable
    // callers: 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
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
// Reports failure by returning null, so it can't share Allocate, which throws.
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
// Memory from malloc and from aligned_alloc is both released by free, so the delete forms need
// neither size nor alignment.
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

namespace tweentest {

size_t AllocationCount() {
    return g_allocations;
}

CountAllocations::CountAllocations() : _start(g_allocations) {}
CountAllocations::~CountAllocations() = default;
size_t CountAllocations::Count() const {
    return g_allocations - _start;
}

}  // namespace tweentest
