/*
 * Animates a loot box's lid and a burst of cubes from code, following the state of a
 * LootBoxAnimator. Update polls that animator each frame: a rise in its open count starts the
 * burst, and while the box is open Fling moves lid and cubes; otherwise Bounce poses the lid. Lid
 * poses are worked out from the rest pose that SetParts records, so SetParts has to be called
 * while the parts are at rest.
 */
#include "game/Scripts/Game/LootSystem/LootBoxLid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"

#include <algorithm>
#include <cmath>

namespace fendrel {

namespace {

constexpr float kGravity = 6.0f;
constexpr float kFlingHeight = 1.4f;
// The box's front (its clasp) faces -z: the lid flies up and over towards +z, away from the viewer.
constexpr float kFlingBack = 1.2f;
constexpr float kFlingDegrees = 110.0f;

}  // namespace

void LootBoxLid::SetParts(Parts parts) {
    _parts = std::move(parts);
    if (engine::Transform* lid = _parts.lid.Get()) {
        _lidRestPosition = lid->LocalPosition();
        _lidRestScale = lid->LocalScale();
        _lidRestRotation = lid->LocalRotation();
    }
    _cubeRest.clear();
    _cubeVelocity.assign(_parts.cubes.size(), engine::Vector3::Zero());
    for (const engine::Ref<engine::Transform>& cube : _parts.cubes) {
        // A null cube still gets an entry, which keeps the rest positions and velocities on the
        // same indices as the cubes.
        _cubeRest.push_back(cube ? cube->LocalPosition() : engine::Vector3::Zero());
    }
}

void LootBoxLid::Update() {
    const LootBoxAnimator* animator = _parts.animator.Get();
    if (animator == nullptr) {
        return;
    }
    const float deltaTime = engine::Time::UnscaledDeltaTime();
    // Comparing counts makes each open start the burst once, however many frames follow. Two
    // triggers between updates give a single burst.
    if (animator->OpenTriggers() > _opens) {
        _opens = animator->OpenTriggers();
        _openTime = 0.0f;
        StartBurst();
    }
    if (IsOpen()) {
        Fling(deltaTime);
        return;
    }
    // A bounce that has started plays to its end, so the lid never snaps back mid-air.
    const float playing = _bounces - std::floor(_bounces);
    if (animator->IsUpgrade() || playing > 0.0f) {
        // A multiplier of 3 plays three bounces in one BounceTime, and anything below 1 is treated
        // as 1.
        const float speed = std::max(animator->UpgradeMultiplier(), 1.0f) / BounceTime;
        float next = _bounces + speed * deltaTime;
        // The whole part of _bounces counts finished bounces and the fraction is the place within
        // the current one. Once the upgrade is over, a step from 2.9 to 3.1 is cut back to 3.0, so
        // the fraction is 0 and the lid stops at rest.
        if (!animator->IsUpgrade() && std::floor(next) > std::floor(_bounces)) {
            next = std::floor(next);
        }
        _bounces = next;
    }
    Bounce();
}

void LootBoxLid::Bounce() {
    engine::Transform* lid = _parts.lid.Get();
    if (lid == nullptr) {
        return;
    }
    // Half a sine wave: 0 at the start of a bounce, 1 at its middle and back to 0 at its end, so
    // consecutive bounces join without a jump.
    const float height = std::sin(engine::Mathf::PI * (_bounces - std::floor(_bounces)));
    lid->SetLocalScale(_lidRestScale * (1.0f + (BounceScale - 1.0f) * height));
    lid->SetLocalPosition(_lidRestPosition + engine::Vector3::Up() * (BounceLift * height));
}

void LootBoxLid::StartBurst() {
    // Twelve directions around the box, climbing at three heights, so the burst is the same on
    // every open.
    for (size_t i = 0; i < _parts.cubes.size(); ++i) {
        engine::Transform* cube = _parts.cubes[i].Get();
        if (cube == nullptr) {
            continue;
        }
        const float angle = engine::Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(BurstCubes);
        // The upward speed cycles through 3.0, 3.6 and 4.2 as the index grows, while the sideways
        // speed stays 1.8.
        _cubeVelocity[i] = engine::Vector3(std::cos(angle) * 1.8f, 3.0f + 0.6f * static_cast<float>(i % 3),
                                           std::sin(angle) * 1.8f);
        // An earlier burst leaves the cubes moved, shrunk and inactive, so position, scale and
        // active state are all reset.
        cube->SetLocalPosition(_cubeRest[i]);
        cube->SetLocalScale(engine::Vector3::One());
        cube->GetGameObject().SetActive(true);
    }
}

void LootBoxLid::Fling(float deltaTime) {
    _openTime += deltaTime;
    if (engine::Transform* lid = _parts.lid.Get()) {
        const float t = engine::Mathf::Clamp01(_openTime / FlingTime);
        // The eased value moves fast first and slows towards the end: halfway through FlingTime it
        // is already 0.75.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        // The open may interrupt a bounce, which would otherwise leave the lid stretched.
        lid->SetLocalScale(_lidRestScale);
        lid->SetLocalPosition(_lidRestPosition +
                              engine::Vector3(0.0f, kFlingHeight * eased, kFlingBack * eased));
        lid->SetLocalRotation(_lidRestRotation *
                              engine::Quaternion::Euler(kFlingDegrees * eased, 0.0f, 0.0f));
    }
    // Stays clamped at 1 until the last quarter of BurstTime, then falls to 0. At seven eighths of
    // BurstTime it is 0.5.
    const float shrink = engine::Mathf::Clamp01((BurstTime - _openTime) / (BurstTime * 0.25f));
    for (size_t i = 0; i < _parts.cubes.size(); ++i) {
        engine::Transform* cube = _parts.cubes[i].Get();
        if (cube == nullptr || !cube->GetGameObject().ActiveSelf()) {
            continue;
        }
        if (_openTime >= BurstTime) {
            cube->GetGameObject().SetActive(false);
            continue;
        }
        // Gravity wears down the climb: a cube that starts upward at 3.0 peaks after about half a
        // second and then falls.
        _cubeVelocity[i].y -= kGravity * deltaTime;
        cube->SetLocalPosition(cube->LocalPosition() + _cubeVelocity[i] * deltaTime);
        cube->SetLocalScale(engine::Vector3::One() * shrink);
    }
}

}  // namespace fendrel
