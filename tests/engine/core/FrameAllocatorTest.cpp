// Coroutine frames are recycled: steady use of tasks and routines allocates nothing once warm.
#include "engine/async/FrameAllocator.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A load whose result is cached: it completes without suspending.
Task<int> CachedLoad(int value) {
    co_return value;
}

// What a volley does: await a spawn that awaits a cached load, then start an effect and let it go.
Task<int> Spawn(int value) {
    Task<int> load = CachedLoad(value);
    const int loaded = co_await load;
    co_return loaded + 1;
}

Task<> Effect(int& played) {
    ++played;
    co_return;
}

Task<> Volley(int& result, int& played) {
    Task<int> spawn = Spawn(41);
    result = co_await spawn;
    Effect(played);  // dropped: runs detached
}

class Blinker final : public Component {
public:
    int steps = 0;
    Routine Blink() {
        ++steps;
        co_return;
    }
};

TEST(FrameAllocator, SteadyTasksReuseTheFramesOfFinishedOnesAndCachedLoadsStayInline) {
    int result = 0;
    int played = 0;
    { Task<> warm = Volley(result, played); }
    testsupport::CountAllocations count;
    for (int i = 0; i < 100; ++i) {
        Task<> volley = Volley(result, played);
        EXPECT_TRUE(volley.IsCompleted());  // nothing awaited suspended
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(played, 101);
}

TEST(FrameAllocator, RoutinesRecycleTheirFramesToo) {
    Engine engine;
    Blinker& blinker = GameObject::Create("Blinker").AddComponent<Blinker>();
    blinker.StartRoutine(blinker.Blink());
    engine.Frame(0.02f);
    testsupport::CountAllocations count;
    for (int i = 0; i < 50; ++i) {
        blinker.StartRoutine(blinker.Blink());
        engine.Frame(0.02f);
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(blinker.steps, 51);
}

TEST(FrameAllocator, FramesOfEverySizeComeBackUsable) {
    for (std::size_t size : {1u, 63u, 64u, 65u, 4096u, 4097u, 100000u}) {
        void* frame = detail::AllocateFrame(size);
        ASSERT_NE(frame, nullptr);
        static_cast<unsigned char*>(frame)[size - 1] = 0xAB;  // the whole size is writable
        detail::FreeFrame(frame, size);
        void* again = detail::AllocateFrame(size);
        if (size <= 4096) {
            EXPECT_EQ(again, frame) << size;  // the same class hands the same frame back
        }
        detail::FreeFrame(again, size);
    }
}

TEST(FrameAllocator, ReservedFramesServeAPeakWithoutAllocating) {
    constexpr std::size_t kPeak = 40;
    detail::ReserveFrames(320, kPeak);
    std::vector<void*> frames;
    frames.reserve(kPeak);
    {
        testsupport::CountAllocations count;
        for (std::size_t i = 0; i < kPeak; ++i) {
            frames.push_back(detail::AllocateFrame(300));  // the same 64-byte class as 320
        }
        EXPECT_EQ(count.Count(), 0);
    }
    for (void* frame : frames) {
        detail::FreeFrame(frame, 300);
    }
    // A second reserve tops the list up; it does not add to what is already there.
    testsupport::CountAllocations again;
    detail::ReserveFrames(320, kPeak);
    EXPECT_EQ(again.Count(), 0);
}

}  // namespace
}  // namespace engine
