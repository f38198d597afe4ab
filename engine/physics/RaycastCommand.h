#pragma once
// Batched ray casts run as a job on the worker threads. Results are written per command at index
// command * maxHits, nearest first; unused slots are left as an empty RaycastHit (collider null,
// distance 0). Read them on the main thread after Complete(). While a batch runs, the physics world
// waits for it before any change (a fixed step, a collider added, removed or reshaped), so the job
// always sees one consistent world.
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JobSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/NativeArray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

struct RaycastCommand {
    Vector3 from;
    Vector3 direction;  // normalised by the cast; a zero direction hits nothing
    float distance = Mathf::Infinity;
    int layerMask = LayerMask::kDefaultRaycastLayers;
    QueryTriggerInteraction hitTriggers = QueryTriggerInteraction::UseGlobal;

    // Casts every command into results (which must hold commands.Length() * maxHits entries),
    // minCommandsPerJob commands per batch, after dependsOn. On bad arguments it logs, writes
    // nothing and returns a completed handle.
    static JobHandle ScheduleBatch(const NativeArray<RaycastCommand>& commands,
                                   NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits = 1,
                                   JobHandle dependsOn = {});
};

}  // namespace engine
