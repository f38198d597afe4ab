#pragma once
// The one scripted random generator of the game tests: hands out the values the test queued, ints
// for index picks and floats for rolls, and records every draw. An empty queue gives the range's
// low end and fails the test, which did not expect the draw.
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

namespace fendreltest {

class ScriptedRandom final : public engine::IRandom {
public:
    void InitState(uint32_t) override {}
    float Value() override { return Range(0.0f, 1.0f); }
    float Range(float min, float max) override {
        floatCalls.emplace_back(min, max);
        if (floats.empty()) {
            ADD_FAILURE() << "unexpected float draw in [" << min << ", " << max << "]";
            return min;
        }
        const float v = floats.front();
        floats.pop_front();
        return v;
    }
    int Range(int min, int max) override {
        intCalls.emplace_back(min, max);
        if (ints.empty()) {
            ADD_FAILURE() << "unexpected int draw in [" << min << ", " << max << ")";
            return min;
        }
        const int v = ints.front();
        ints.pop_front();
        return v;
    }

    std::deque<int> ints;
    std::deque<float> floats;
    std::vector<std::pair<int, int>> intCalls;
    std::vector<std::pair<float, float>> floatCalls;
};

}  // namespace fendreltest
