/*
 * Senses obstacles around the registered objects with batches of rays run as jobs. Schedule copies
 * poses into fixed slots, then chains three jobs: fill the ray commands, cast them, fold each
 * slot's hits into one direction. Update polls the batch, and once it is done CompleteBatch hands
 * the directions out and the next batch starts in the same frame. The jobs use the buffers while a
 * batch runs, so nothing may read, refill or release them until its handle completes.
 */
#include "game/Scripts/Game/AvoidanceSystem/AvoidanceManager.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Utilities/DebugDrawUtilities.h"
#include "game/Scripts/Utilities/DebugLineDrawer.h"

#include <algorithm>
#include <cmath>

namespace fendrel {

namespace {

constexpr float kGoldenAngle = 10.166408f;  // 2 pi times the golden ratio, in radians
// Cosine limit for a direction that counts as ahead: 0.8 is about 37 degrees off the forward axis.
constexpr float kForwardDot = 0.8f;
constexpr float kMinLength = 1e-5f;

engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > kMinLength ? v / length : engine::Vector3{};
}

// Job A: one command per ray, from its slot's position along its direction.
struct PrepareRaycastCommands {
    float Distance;
    int MaxCount;
    int Mask;
    const Avoidable* Avoidables;
    const engine::Vector3* Directions;
    engine::RaycastCommand* Raycasts;

    void operator()(int i) const {
        engine::RaycastCommand& command = Raycasts[i];
        // Rays lie slot by slot: with 100 rays per slot, ray 250 belongs to slot 2. The direction
        // is used unrotated, so rays keep to world axes; the object's rotation counts only in
        // Fold.
        command.from = Avoidables[i / MaxCount].Position;
        command.direction = Directions[i];
        command.distance = Distance;
        command.layerMask = Mask;
    }
};

// Job C: one avoidance direction per slot.
struct ProcessRaycastResults {
    float Distance;
    int MaxCount;
    const engine::RaycastHit* Results;
    const Avoidable* Avoidables;
    engine::Vector3* Vectors;
    const engine::Vector3* Directions;

    // Each run writes its own Vectors entry alone, so slots can be folded in parallel.
    void operator()(int slot) const {
        const int first = slot * MaxCount;
        Vectors[slot] = AvoidanceManager::Fold(Avoidables[slot].Rotation, Directions + first, Results + first,
                                               MaxCount, Distance);
    }
};

}  // namespace

std::vector<engine::Vector3> AvoidanceManager::GetDirections(int n) {
    std::vector<engine::Vector3> directions;
    directions.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        // Even steps in z spread the points evenly over the sphere: n = 4 gives z = 1, 0.5, 0 and
        // -0.5. For n of zero or less the loop does not run and the list is empty.
        const float theta = std::acos(1.0f - 2.0f * static_cast<float>(i) / static_cast<float>(n));
        const float phi = static_cast<float>(i) * kGoldenAngle;
        directions.push_back(
            {std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta), std::cos(theta)});
    }
    return directions;
}

engine::Vector3 AvoidanceManager::Fold(engine::Quaternion rotation, const engine::Vector3* directions,
                                       const engine::RaycastHit* hits, int count, float distance) {
    const engine::Vector3 forward = rotation * engine::Vector3{0, 0, 1};
    engine::Vector3 v{};
    float total = 0;
    float weight = 0;
    bool seen = false;
    for (int k = 0; k < count; ++k) {
        const float d = hits[k].distance;
        // An empty result slot reads 0 as well as a ray that starts inside a collider.
        if (!(d > 0 && d <= distance)) {
            continue;
        }
        // The weight stays 1 from the first forward hit onward, so earlier hits add nothing and
        // later ones count whatever their angle; the order of the directions matters.
        if (engine::Vector3::Dot(forward, directions[k]) > kForwardDot) {
            weight = 1;
            seen = true;
        }
        const float ratio = d / distance;
        // Nearer hits push harder: with distance 10, a hit at 2.5 has strength 0.75 and one at 10
        // has 0.
        const float strength = ratio < 0 ? 1.0f : 1.0f - engine::Mathf::Clamp01(ratio);
        total += weight * strength;
        v -= directions[k].Normalized() * (strength * weight);
    }
    // The total is still 0 when the counted hits all lie at full distance, and it cannot be
    // divided by then.
    if (seen && total > 0) {
        v /= total;
    }
    return seen ? NormalizedOrZero(v) : engine::Vector3{};
}

void AvoidanceManager::Register(IAvoidable& avoidable) {
    // The order of registration picks the slot, and objects beyond kObjectsCount get no rays. The
    // same object added twice fills two places.
    _avoids.push_back(&avoidable);
}

void AvoidanceManager::Unregister(IAvoidable& avoidable) {
    if (auto it = std::find(_avoids.begin(), _avoids.end(), &avoidable); it != _avoids.end()) {
        _avoids.erase(it);
    }
}

void AvoidanceManager::SetRaycastDirections() {
    _raycastDirections = GetDirections(kDirectionCount);
}

void AvoidanceManager::Awake() {
    AllocateBuffers();
}

void AvoidanceManager::AllocateBuffers() {
    _buffersAllocated = false;
    if (_raycastDirections.empty()) {
        SetRaycastDirections();
    }
    _raycastsPerObject = static_cast<int>(_raycastDirections.size());
    _totalRays = _raycastsPerObject * kObjectsCount;
    ReleaseBuffers();
    _avoidables = engine::NativeArray<Avoidable>(kObjectsCount);
    _vectors = engine::NativeArray<engine::Vector3>(kObjectsCount);
    _directions = engine::NativeArray<engine::Vector3>(_totalRays);
    _raycastCommands = engine::NativeArray<engine::RaycastCommand>(_totalRays);
    _raycastResults = engine::NativeArray<engine::RaycastHit>(_totalRays);
    for (int slot = 0; slot < kObjectsCount; ++slot) {
        for (int k = 0; k < _raycastsPerObject; ++k) {
            // Every slot gets its own copy of the directions, so ray i finds its direction at
            // index i.
            _directions[slot * _raycastsPerObject + k] = _raycastDirections[static_cast<size_t>(k)];
        }
    }
    _buffersAllocated = true;
}

void AvoidanceManager::ReleaseBuffers() {
    _avoidables.Dispose();
    _vectors.Dispose();
    _directions.Dispose();
    _raycastCommands.Dispose();
    _raycastResults.Dispose();
}

void AvoidanceManager::Update() {
    if (_avoids.empty()) {
        return;
    }
    if (_jobRunning) {
        if (!_dependencyHandle.IsCompleted()) {
            // Returning here lets the batch finish on its own instead of blocking the frame.
            return;
        }
        CompleteBatch();
        _jobRunning = false;
    }
    Schedule();
}

void AvoidanceManager::Schedule() {
    if (_avoids.empty() || !_buffersAllocated) {
        return;
    }
    const int count = std::min(static_cast<int>(_avoids.size()), kObjectsCount);
    for (int i = 0; i < count; ++i) {
        // This is a snapshot, so the jobs do not touch objects that may move or go away during the
        // batch.
        _avoidables[i] = {true, _avoids[static_cast<size_t>(i)]->Position(),
                          _avoids[static_cast<size_t>(i)]->Rotation()};
    }
    // Slots of objects that left since the last batch hold nothing to draw or hand out.
    for (int i = count; i < kObjectsCount; ++i) {
        _avoidables[i].IsValid = false;
    }
    // 400 rays give batches of 50, 2000 are capped at 128, and fewer than 8 give 1.
    const int batch = std::max(1, std::min(_totalRays / 8, 128));
    engine::JobSystem& jobs = engine::JobSystem::Shared();
    const PrepareRaycastCommands prepare{Distance,           _raycastsPerObject, kObstacleMask,
                                         _avoidables.Data(), _directions.Data(), _raycastCommands.Data()};
    const engine::JobHandle prepared = jobs.ScheduleParallelFor(_totalRays, batch, prepare);
    const engine::JobHandle cast =
        engine::RaycastCommand::ScheduleBatch(_raycastCommands, _raycastResults, batch, 1, prepared);
    const ProcessRaycastResults process{Distance,           _raycastsPerObject, _raycastResults.Data(),
                                        _avoidables.Data(), _vectors.Data(),    _directions.Data()};
    // Each stage waits for the handle of the one before, so a fold does not read hits that are not
    // yet written.
    _dependencyHandle = jobs.ScheduleParallelFor(kObjectsCount, batch, process, cast);
    _jobRunning = true;
}

void AvoidanceManager::CompleteBatch() {
    _dependencyHandle.Complete();
    if (DebugRaycast) {
#ifndef NDEBUG
        // Development builds bring their own drawer for the rays; release builds draw none.
        if (!DebugDrawUtilities::HasLineDrawer()) {
            DebugLineDrawer::Install();
        }
#endif
        for (int i = 0; i < _totalRays; ++i) {
            if (!_avoidables[i / _raycastsPerObject].IsValid) {
                continue;
            }
            const engine::RaycastCommand& ray = _raycastCommands[i];
            const engine::RaycastHit& hit = _raycastResults[i];
            if (hit.collider != nullptr) {
                DebugDrawUtilities::DrawLine(ray.from, hit.point, engine::Color::Red());
            } else {
                DebugDrawUtilities::DrawLine(ray.from, ray.from + ray.direction * ray.distance,
                                             engine::Color::White());
            }
        }
    }
    // The list may have grown or shrunk since scheduling, so the bound is taken afresh to keep
    // both indexes in range.
    const int count = std::min(static_cast<int>(_avoids.size()), kObjectsCount);
    for (int i = 0; i < count; ++i) {
        if (!_avoidables[i].IsValid) {
            continue;
        }
        // Cleared so that a slot's result is handed out once.
        _avoidables[i].IsValid = false;
        _avoids[static_cast<size_t>(i)]->SetAvoidance(NormalizedOrZero(_vectors[i]));
    }
}

// Waits without clearing _jobRunning, so the next Update that has objects registered still hands
// out the results.
void AvoidanceManager::CompleteRunningBatch() {
    if (_jobRunning) {
        _dependencyHandle.Complete();
    }
}

void AvoidanceManager::OnDestroy() {
    // The jobs write into the buffers until they complete.
    _dependencyHandle.Complete();
    _jobRunning = false;
    ReleaseBuffers();
    _buffersAllocated = false;
}

}  // namespace fendrel
