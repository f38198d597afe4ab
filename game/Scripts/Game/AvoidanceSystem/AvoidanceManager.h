#pragma once
// Senses obstacles round flying objects: 80 rays spread evenly over a sphere round each registered
// object are built, cast and folded into one direction away from the hits, on the worker threads,
// one batch at a time. Each frame a finished batch is collected (its objects receive SetAvoidance)
// and the next one scheduled. Results go to the objects by list position: an object registered or
// removed while a batch runs may receive the result of the object that held its place.
//
// Every buffer is allocated once, when the manager is created, for 100 objects; later objects are
// not sensed. Frames allocate nothing.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JobSystem.h"
#include "engine/physics/NativeArray.h"
#include "engine/physics/RaycastCommand.h"
#include "engine/physics/RaycastHit.h"
#include "game/Scripts/Game/AvoidanceSystem/IAvoidable.h"

#include <vector>

namespace fendrel {

// One object's slot of a batch.
struct Avoidable {
    bool IsValid = false;
    engine::Vector3 Position;
    engine::Quaternion Rotation = engine::Quaternion::Identity();
};

class AvoidanceManager final : public engine::Component, public IAvoidableManager {
public:
    static constexpr int kObjectsCount = 100;
    static constexpr int kDirectionCount = 80;
    // The environment's layer (10): obstacles, not aircraft or pick-ups.
    static constexpr int kObstacleMask = 1 << 10;

    // n directions spread evenly over the sphere by the golden angle; the first is forward (0, 0, 1).
    static std::vector<engine::Vector3> GetDirections(int n);
    // Folds one object's ray hits into its avoidance direction (unit length, or zero). Rays hitting
    // at distance 0 (starting inside a collider, or the empty slot of a miss) are left out, and rays
    // before the first hit within 36.87 degrees of forward weigh nothing.
    static engine::Vector3 Fold(engine::Quaternion rotation, const engine::Vector3* directions,
                                const engine::RaycastHit* hits, int count, float distance);

    void Register(IAvoidable& avoidable) override;
    void Unregister(IAvoidable& avoidable) override;
    void SetRaycastDirections();

    size_t RegisteredCount() const { return _avoids.size(); }
    bool JobRunning() const { return _jobRunning; }
    bool BuffersAllocated() const { return _buffersAllocated; }
    // Waits for the batch in flight (a test or the physics world's fixed step).
    void CompleteRunningBatch();

    // Scene data.
    float Distance = 100.0f;
    bool DebugRaycast = false;

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void AllocateBuffers();
    void ReleaseBuffers();
    void Schedule();
    void CompleteBatch();

    std::vector<IAvoidable*> _avoids;
    std::vector<engine::Vector3> _raycastDirections;
    int _raycastsPerObject = 0;
    int _totalRays = 0;
    engine::NativeArray<Avoidable> _avoidables;
    engine::NativeArray<engine::Vector3> _directions;
    engine::NativeArray<engine::RaycastCommand> _raycastCommands;
    engine::NativeArray<engine::RaycastHit> _raycastResults;
    engine::NativeArray<engine::Vector3> _vectors;
    engine::JobHandle _dependencyHandle;
    bool _jobRunning = false;
    bool _buffersAllocated = false;
};

}  // namespace fendrel
