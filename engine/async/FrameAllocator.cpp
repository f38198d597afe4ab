/*
 * Serves coroutine frames from thread-local free lists, one for each 64-byte size class.
 * AllocateFrame pops a block or takes a new one from the heap, and FreeFrame pushes it back until
 * the class holds 512. A block joins the list of the thread that frees it, so no locking is
 * needed.
 */
#include "engine/async/FrameAllocator.h"

#include <array>
#include <new>

namespace engine::detail {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KB
constexpr std::size_t kMaxKeptPerClass = 512;

struct FreeFrameNode {
    FreeFrameNode* next;
};

struct FreeLists {
    std::array<FreeFrameNode*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};

    ~FreeLists() {
        for (FreeFrameNode*& head : heads) {
            while (head != nullptr) {
                // The link lies inside the block, so it is read before the delete.
                FreeFrameNode* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

// The class of a size, or kClasses when it is too large to recycle.
std::size_t ClassOf(std::size_t size) {
    // Rounds up to whole steps: 65 bytes give 128 / 64 - 1 = 1, the 128-byte class; 4096 give 63,
    // the last class; 4097 give 64, which is kClasses. Size 0 would wrap below zero, hence the
    // test in the return.
    const std::size_t index = (size + kStep - 1) / kStep - 1;
    return size == 0 ? 0 : (index < kClasses ? index : kClasses);
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t index = ClassOf(size);
    if (index == kClasses) {
        return ::operator new(size);
    }
    FreeLists& lists = Lists();
    if (FreeFrameNode* node = lists.heads[index]) {
        lists.heads[index] = node->next;
        --lists.counts[index];
        return node;
    }
    // Allocates the full class size, not the requested one, because a later frame of the same
    // class may be larger.
    return ::operator new((index + 1) * kStep);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) {
        return;
    }
    // The size must fall in the class used for allocation, or the block would join a list of the
    // wrong block size.
    const std::size_t index = ClassOf(size);
    if (index == kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeLists& lists = Lists();
    if (lists.counts[index] >= kMaxKeptPerClass) {
        ::operator delete(frame);
        return;
    }
    auto* node = static_cast<FreeFrameNode*>(frame);
    node->next = lists.heads[index];
    lists.heads[index] = node;
    ++lists.counts[index];
}

void ReserveFrames(std::size_t size, std::size_t count) {
    const std::size_t index = ClassOf(size);
    if (index == kClasses) {
        return;
    }
    FreeLists& lists = Lists();
    while (lists.counts[index] < count && lists.counts[index] < kMaxKeptPerClass) {
        auto* node = static_cast<FreeFrameNode*>(::operator new((index + 1) * kStep));
        node->next = lists.heads[index];
        lists.heads[index] = node;
        ++lists.counts[index];
    }
}

}  // namespace engine::detail

namespace engine {

void ReserveCoroutineFrames(std::size_t count) {
    for (const std::size_t size : {64u, 128u, 192u, 256u}) {
        detail::ReserveFrames(size, count);
    }
}

}  // namespace engine
