/*
 * Checks a batch of ray casts, then has the shared job system split it into ranges that are cast
 * through the physics world. Bad input is logged and ends the call before a job exists. The world
 * is given the job's handle, which is what lets it wait for the batch before it changes.
 */
#include "engine/physics/RaycastCommand.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Holds raw pointers into both arrays, so these must stay allocated until the job completes.
struct RayBatch {
    const PhysicsWorld* world;
    const RaycastCommand* commands;
    RaycastHit* results;
    int maxHits;
    bool globalHitTriggers;

    void operator()(int begin, int end) const {
        world->CastRayBatch(commands, results, begin, end, maxHits, globalHitTriggers);
    }
};
}  // namespace

JobHandle RaycastCommand::ScheduleBatch(const NativeArray<RaycastCommand>& commands,
                                        NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits,
                                        JobHandle dependsOn) {
    if (Engine::TryCurrent() == nullptr) {
        Log::Error("RaycastCommand::ScheduleBatch needs a running Engine");
        return {};
    }
    if (!commands.IsCreated() || !results.IsCreated()) {
        Log::Error("RaycastCommand::ScheduleBatch: the {} array is not allocated",
                   commands.IsCreated() ? "results" : "commands");
        return {};
    }
    if (maxHits < 1) {
        Log::Error("RaycastCommand::ScheduleBatch: maxHits {} must be at least 1", maxHits);
        return {};
    }
    // Widened before multiplying: 50,000 commands of 50,000 hits need 2,500,000,000 slots, more
    // than a 32-bit int holds.
    if (static_cast<long long>(results.Length()) < static_cast<long long>(commands.Length()) * maxHits) {
        Log::Error("RaycastCommand::ScheduleBatch: {} results cannot hold {} commands of {} hits",
                   results.Length(), commands.Length(), maxHits);
        return {};
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    // The global trigger setting is read once, here, so a later change does not reach this batch.
    const RayBatch batch{&world, commands.Data(), results.Data(), maxHits, world.QueriesHitTriggers()};
    JobHandle handle =
        JobSystem::Shared().ScheduleBatched(commands.Length(), minCommandsPerJob, batch, dependsOn);
    world.TrackQueryJob(handle);
    return handle;
}

}  // namespace engine
