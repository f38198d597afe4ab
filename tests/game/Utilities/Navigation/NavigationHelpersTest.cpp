/*
 * Checks two navigation components. NavMeshBuilder turns plane geometry into a surface and
 * installs it in the navigation system, where position queries find it. NavAgentPriorityRandomizer
 * draws a number when its object wakes and sets it as the avoidance priority of the agent beside
 * it.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/navigation/NavMeshAgent.h"
#include "engine/platform/navigation/Navigation.h"
#include "game/Scripts/Utilities/Navigation/NavAgentPriorityRandomizer.h"
#include "game/Scripts/Utilities/Navigation/NavMeshBuilder.h"
#include "tests/game/Support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

TEST(NavMeshBuilder, MakesItsSurfaceCurrentAndKeepsThePreviousOneWhenItCannotBuild) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& builder = engine::GameObject::Create("Ground").AddComponent<fendrel::NavMeshBuilder>();
    fendrel::NavMeshBuilder::NavMeshSurface surface;
    surface.geometry.AddPlane({0, 0, 0}, {20, 20});
    builder.SetSurface(surface);
    builder.Build();
    const engine::NavMesh* built = engine::Navigation::System().Surface();
    ASSERT_NE(built, nullptr);
    engine::NavMeshHit hit;
    // The point floats 0.5 above the plane, well within the search distance of 2.
    EXPECT_TRUE(engine::Navigation::SamplePosition({3, 0.5f, 3}, 2.0f, hit));

    builder.SetSurface({});  // nothing to walk on
    builder.Build();
    // The same address as before: a failed build logs a message and leaves the old surface in use,
    // so agents do not lose their ground.
    EXPECT_EQ(engine::Navigation::System().Surface(), built);
    EXPECT_TRUE(log.Contains("navigation surface was not built"));
}

TEST(NavAgentPriorityRandomizer, DrawsTheAgentsPriorityFromItsRangeWithTheTopLeftOut) {
    engine::Engine engine;
    ScriptedRandom random;
    random.ints = {37};
    // Kept inactive until the random source and the range are set, because the draw happens on
    // activation.
    engine::GameObject& go = engine::GameObject::Create("Walker", nullptr, false);
    auto& agent = go.AddComponent<engine::NavMeshAgent>();
    auto& randomizer = go.AddComponent<fendrel::NavAgentPriorityRandomizer>();
    randomizer.SetRandom(&random);
    randomizer.SetRange(10, 60);
    go.SetActive(true);
    ASSERT_EQ(random.intCalls.size(), 1u);
    EXPECT_EQ(random.intCalls[0], std::make_pair(10, 60));  // an int range: 60 is never drawn
    EXPECT_EQ(agent.AvoidancePriority(), 37);
}

}  // namespace
}  // namespace fendreltest
