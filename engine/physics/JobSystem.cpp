/*
 * Runs parallel-for jobs from a fixed table of slots on a few worker threads, with waiting callers
 * lending a hand. Schedule() fills a free slot and lists it as active; workers and Complete()
 * claim batches from that list under one mutex and run them with the mutex released. The thread
 * that finishes a job's last batch frees the slot and moves its generation on, which tells handles
 * that the job is done and lets dependent jobs start.
 */
#include "engine/physics/JobSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct JobSystem::Impl {
    struct Slot {
        std::atomic<uint32_t> generation{1};  // moves on when the job completes
        std::atomic<int> remaining{0};        // indices not yet run
        int count = 0;
        int batch = 1;
        int next = 0;  // first unclaimed index (under the mutex)
        JobHandle dependency;
        Invoke invoke = nullptr;
        alignas(16) unsigned char body[kMaxBodySize];
    };

    std::mutex mutex;
    std::condition_variable workAvailable;  // a batch may be claimable
    std::condition_variable jobDone;        // some job completed
    std::array<Slot, kMaxJobs> slots;
    std::vector<uint32_t> freeSlots;  // reserved to kMaxJobs
    std::vector<uint32_t> active;     // in schedule order; reserved to kMaxJobs
    std::vector<std::thread> workers;
    bool stopping = false;

    // Slots are reused, so a handle names its job by slot and generation together: once the
    // generation has moved past the handle's, that job is over, whoever holds the slot now. The
    // acquire load pairs with the increment in Finish(), so a thread that sees the job done also
    // sees what it wrote.
    bool Done(JobHandle h) const {
        return h._slot == JobHandle::kNone ||
               slots[h._slot].generation.load(std::memory_order_acquire) != h._generation;
    }

    // Claims the first runnable batch, in schedule order. Caller holds the mutex.
    bool Claim(uint32_t& slot, int& begin, int& end) {
        for (uint32_t s : active) {
            Slot& job = slots[s];
            if (job.next < job.count && Done(job.dependency)) {
                slot = s;
                begin = job.next;
                // A count of 10 with batch 4 is claimed as 0..4, 4..8 and 8..10, ends excluded.
                end = std::min(job.count, job.next + job.batch);
                job.next = end;
                return true;
            }
        }
        return false;
    }

    void Run(uint32_t s, int begin, int end) {
        Slot& job = slots[s];
        // An exception must not escape a worker thread, which would end the process. The failed
        // batch still counts as run below, or waiters would hang.
        try {
            job.invoke(job.body, begin, end);
        } catch (const std::exception& e) {
            Log::Error("A job threw on indices {}..{}: {}", begin, end - 1, e.what());
        } catch (...) {
            Log::Error("A job threw on indices {}..{}", begin, end - 1);
        }
        // fetch_sub returns the value before the subtraction, so just one thread finds its own
        // batch size there. Batches of 4, 4 and 2 out of 10 read 10, 6 and 2, and the third
        // finishes the job.
        if (job.remaining.fetch_sub(end - begin, std::memory_order_acq_rel) == end - begin) {
            std::lock_guard lock(mutex);
            Finish(s);
        }
    }

    // Caller holds the mutex.
    void Finish(uint32_t s) {
        slots[s].generation.fetch_add(1, std::memory_order_acq_rel);
        active.erase(std::find(active.begin(), active.end(), s));
        freeSlots.push_back(s);
        jobDone.notify_all();
        workAvailable.notify_all();  // jobs that waited for this one may start
    }

    void WorkerLoop() {
        std::unique_lock lock(mutex);
        while (true) {
            uint32_t s;
            int begin, end;
            // Claiming comes before the look at stopping, so queued work is still run during
            // shutdown.
            if (Claim(s, begin, end)) {
                lock.unlock();
                Run(s, begin, end);
                lock.lock();
                continue;
            }
            if (stopping) {
                return;
            }
            workAvailable.wait(lock);
        }
    }
};

JobSystem& JobSystem::Shared() {
    static JobSystem system;
    return system;
}

JobSystem::JobSystem() : _impl(std::make_unique<Impl>()) {
    _impl->freeSlots.reserve(kMaxJobs);
    _impl->active.reserve(kMaxJobs);
    // Pushed in descending order, so slot 0 is the first one popped.
    for (int i = kMaxJobs - 1; i >= 0; --i) {
        _impl->freeSlots.push_back(static_cast<uint32_t>(i));
    }
    // Leave a core to the main thread, which helps whenever it waits.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    // 8 cores give 7 workers and 16 also give 7; an unknown count (0) is raised to 2 and gives 1.
    const unsigned workers = std::clamp(cores - 1, 1u, 7u);
    for (unsigned i = 0; i < workers; ++i) {
        _impl->workers.emplace_back([impl = _impl.get()] { impl->WorkerLoop(); });
    }
}

JobSystem::~JobSystem() {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;  // workers drain what is queued, then leave
    }
    _impl->workAvailable.notify_all();
    for (auto& t : _impl->workers) {
        t.join();
    }
}

int JobSystem::WorkerCount() const {
    return static_cast<int>(_impl->workers.size());
}

JobHandle JobSystem::Schedule(int count, int batchSize, Invoke invoke, const void* body, size_t size,
                              JobHandle dependsOn) {
    if (count <= 0) {
        if (count < 0) {
            Log::Error("JobSystem: a job of {} indices was not scheduled", count);
        }
        return {};
    }
    Impl& impl = *_impl;
    std::unique_lock lock(impl.mutex);
    if (impl.freeSlots.empty()) {
        // Every slot is in flight: run this one here rather than fail.
        lock.unlock();
        // The mutex is already released here, because Complete() locks it again and the body may
        // run for long.
        Log::Warning("JobSystem: {} jobs in flight; running a job on the calling thread", kMaxJobs);
        Complete(dependsOn);
        invoke(body, 0, count);
        return {};
    }
    const uint32_t s = impl.freeSlots.back();
    impl.freeSlots.pop_back();
    Impl::Slot& job = impl.slots[s];
    job.count = count;
    job.batch = std::max(1, batchSize);
    job.next = 0;
    job.remaining.store(count, std::memory_order_relaxed);
    job.dependency = dependsOn;
    job.invoke = invoke;
    std::memcpy(job.body, body, size);
    impl.active.push_back(s);
    // Built before unlocking: afterwards the job may finish at once, and a generation read then
    // would belong to the slot's next job.
    const JobHandle handle(s, job.generation.load(std::memory_order_relaxed));
    lock.unlock();
    impl.workAvailable.notify_all();
    return handle;
}

bool JobSystem::IsCompleted(JobHandle handle) const {
    return _impl->Done(handle);
}

void JobSystem::Complete(JobHandle handle) {
    Impl& impl = *_impl;
    std::unique_lock lock(impl.mutex);
    while (!impl.Done(handle)) {
        uint32_t s;
        int begin, end;
        // The batch claimed may belong to another job. A job must not complete its own handle from
        // its body, as it would wait for itself.
        if (impl.Claim(s, begin, end)) {
            lock.unlock();
            impl.Run(s, begin, end);
            lock.lock();
        } else {
            impl.jobDone.wait(lock);
        }
    }
}

void JobHandle::Complete() const {
    JobSystem::Shared().Complete(*this);
}
bool JobHandle::IsCompleted() const {
    return JobSystem::Shared().IsCompleted(*this);
}

}  // namespace engine
