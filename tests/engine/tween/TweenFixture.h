/*
 * Gives the tween tests an engine whose time moves only when a test runs frames. Run turns seconds
 * into a number of fixed steps, and NewTransform supplies objects to animate.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tweentest {

// An engine with its virtual clock; steps of 1/8 s keep every sampled time exact in binary.
class TweenTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.125f;

    void Frames(int count, float dt = kStep) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(dt);
        }
    }
    // Rounds to the nearest whole frame, so 0.375 s is 3 steps of 0.125. Plain truncation could
    // lose a frame when a quotient falls just below a whole number; a time that is no multiple of
    // dt is shifted to the nearest one.
    void Run(float seconds, float dt = kStep) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

    // The engine's scene owns the object; the reference is good until that object or the engine is
    // destroyed.
    engine::Transform& NewTransform(const char* name = "Tweened") {
        return engine::GameObject::Create(name).GetTransform();
    }

    engine::Engine engine;
};

// Compares each component with a tolerance, for results that don't come out exact in binary.
inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

inline float RotationAngle(const engine::Quaternion& a, const engine::Quaternion& b) {
    return engine::Quaternion::Angle(a, b);
}

}  // namespace tweentest
