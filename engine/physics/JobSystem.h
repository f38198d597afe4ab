#pragma once
// JobSystem: a small pool of worker threads for parallel-for jobs (batched ray casts and the work
// that prepares and folds them). A job runs its body over [0, count) in batches, after the job it
// depends on; the thread that calls Complete() helps run batches instead of idling. Scheduling
// allocates nothing: jobs live in a fixed table, and a body is copied into the job (trivially
// copyable, at most kMaxBodySize bytes: capture pointers and numbers, not containers). What a body
// points at must stay alive and unchanged by others until the job completes.
//
// One pool serves the whole process (worker threads outlive engines); handles are plain values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace engine {

class JobSystem;

class JobHandle {
public:
    JobHandle() = default;  // an empty handle counts as completed

    // Blocks until the job and everything it depends on has run.
    void Complete() const;
    bool IsCompleted() const;

private:
    friend class JobSystem;
    static constexpr uint32_t kNone = 0xffffffffu;
    JobHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    uint32_t _slot = kNone;
    uint32_t _generation = 0;
};

class JobSystem {
public:
    static constexpr size_t kMaxBodySize = 128;
    static constexpr int kMaxJobs = 128;

    static JobSystem& Shared();

    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;
    ~JobSystem();

    int WorkerCount() const;

    // body(index) for every index in [0, count).
    template <class F>
    JobHandle ScheduleParallelFor(int count, int batchSize, const F& body, JobHandle dependsOn = {}) {
        return ScheduleBatched(count, batchSize, ForEachIndex<F>{body}, dependsOn);
    }
    // body(begin, end) for consecutive ranges covering [0, count), at most batchSize long.
    template <class F>
    JobHandle ScheduleBatched(int count, int batchSize, const F& body, JobHandle dependsOn = {}) {
        static_assert(std::is_trivially_copyable_v<F>, "a job body must be trivially copyable");
        static_assert(sizeof(F) <= kMaxBodySize, "a job body must fit kMaxBodySize bytes");
        static_assert(alignof(F) <= 16, "a job body must not need more than 16-byte alignment");
        return Schedule(count, batchSize, &InvokeRange<F>, &body, sizeof(F), dependsOn);
    }

    void Complete(JobHandle handle);
    bool IsCompleted(JobHandle handle) const;

private:
    using Invoke = void (*)(const void* body, int begin, int end);
    struct Impl;

    JobSystem();
    JobHandle Schedule(int count, int batchSize, Invoke invoke, const void* body, size_t size,
                       JobHandle dependsOn);

    template <class F>
    struct ForEachIndex {
        F f;
        void operator()(int begin, int end) const {
            for (int i = begin; i < end; ++i) {
                f(i);
            }
        }
    };
    template <class F>
    static void InvokeRange(const void* body, int begin, int end) {
        (*static_cast<const F*>(body))(begin, end);
    }

    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
