#pragma once
// Moves a loot box model's lid from its animator's parameters, the engine having no animation
// clips: while "IsUpgrade" is set the lid bounces (up to 1.15 of its size), faster by
// "UpgradeMultiplier" as the taps add up; each "Open" flings it off with a burst of cubes. It runs
// on real time, as the animator does, so the box moves while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace fendrel {

class LootBoxAnimator;

class LootBoxLid final : public engine::Component {
public:
    // The lid's size at the top of a bounce.
    static constexpr float BounceScale = 1.15f;
    // One bounce at a multiplier of 1, in seconds; a multiplier of n plays n times as fast.
    static constexpr float BounceTime = 0.5f;
    // How high the lid rises at the top of a bounce, in model units.
    static constexpr float BounceLift = 0.12f;
    // How long the lid takes to fly off, in seconds.
    static constexpr float FlingTime = 0.6f;
    // How long the burst's cubes fly before they are gone, in seconds.
    static constexpr float BurstTime = 1.5f;
    static constexpr int BurstCubes = 12;

    struct Parts {
        engine::Ref<LootBoxAnimator> animator{};
        engine::Ref<engine::Transform> lid{};
        // Hidden until the box opens.
        std::vector<engine::Ref<engine::Transform>> cubes{};
    };
    // Scene data.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    // How many bounces have played, with the fraction of the one playing.
    float Bounces() const { return _bounces; }
    bool IsOpen() const { return _opens > 0; }

private:
    void Update() override;
    void Bounce();
    void Fling(float deltaTime);
    void StartBurst();

    Parts _parts;
    engine::Vector3 _lidRestPosition = engine::Vector3::Zero();
    engine::Vector3 _lidRestScale = engine::Vector3::One();
    engine::Quaternion _lidRestRotation = engine::Quaternion::Identity();
    std::vector<engine::Vector3> _cubeRest;
    std::vector<engine::Vector3> _cubeVelocity;
    float _bounces = 0.0f;
    int32_t _opens = 0;
    float _openTime = 0.0f;
};

}  // namespace fendrel
