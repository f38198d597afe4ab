#include "engine/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 64;  // up to 1 KB
// Ahead of each block: its size class (kClasses for a large block). 16 bytes keep the block
// aligned as the heap aligns.
constexpr std::size_t kHeader = 16;

std::atomic<PhysicsBlockAlloc> g_sourceAlloc{&std::malloc};
std::atomic<PhysicsBlockFree> g_sourceFree{&std::free};

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;
    FreeBlock* heads[kClasses] = {};
};

Lists& FreeLists() {
    static Lists* lists = new Lists();  // outlives every world, whatever the exit order
    return *lists;
}

void* Allocate(std::size_t size) {
    const std::size_t cls = size == 0 ? 0 : (size - 1) / kStep;
    if (cls < kClasses) {
        Lists& lists = FreeLists();
        std::lock_guard guard(lists.lock);
        if (FreeBlock* block = lists.heads[cls]) {
            lists.heads[cls] = block->next;
            return block;
        }
    }
    const std::size_t bytes = cls < kClasses ? (cls + 1) * kStep : size;
    auto* raw = static_cast<unsigned char*>(g_sourceAlloc.load(std::memory_order_relaxed)(kHeader + bytes));
    if (raw == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(raw) = cls < kClasses ? cls : kClasses;
    return raw + kHeader;
}

void Free(void* block) {
    if (block == nullptr) {
        return;
    }
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    const std::size_t cls = *reinterpret_cast<const std::size_t*>(raw);
    if (cls >= kClasses) {
        g_sourceFree.load(std::memory_order_relaxed)(raw);
        return;
    }
    Lists& lists = FreeLists();
    std::lock_guard guard(lists.lock);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = lists.heads[cls];
    lists.heads[cls] = free;
}

// Before main: no object of the library exists yet, so none was made by the allocator it replaces.
const bool g_installed = (btAlignedAllocSetCustom(&Allocate, &Free), true);

}  // namespace

void SetPhysicsBlockSource(PhysicsBlockAlloc alloc, PhysicsBlockFree free) {
    g_sourceAlloc.store(alloc != nullptr ? alloc : &std::malloc);
    g_sourceFree.store(free != nullptr ? free : &std::free);
}

namespace detail {
void EnsurePhysicsHeap() {
    (void)g_installed;
}
}  // namespace detail

}  // namespace engine
