// The installed line drawer of the debug shapes: one frame for a line of duration 0, its time for
// the others, and a pool of renderers reused from frame to frame.
#include "game/Scripts/Utilities/DebugDrawUtilities.h"
#include "game/Scripts/Utilities/DebugLineDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace fendrel;

namespace {

int ActiveLines(const DebugLineDrawer& drawer) {
    std::vector<engine::LineRenderer*> lines;
    drawer.GetGameObject().GetComponentsInChildren<engine::LineRenderer>(lines, true);
    int active = 0;
    for (engine::LineRenderer* line : lines) {
        active += line->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    return active;
}

TEST(DebugLineDrawer, ALineOfNoDurationShowsOneFrameAndTheOthersTheirTime) {
    engine::Engine engine;
    DebugLineDrawer& drawer = DebugLineDrawer::Install();
    ASSERT_TRUE(DebugDrawUtilities::HasLineDrawer());
    DebugDrawUtilities::DrawLine({0, 0, 0}, {1, 0, 0}, engine::Color::Red());
    DebugDrawUtilities::DrawRay({0, 0, 0}, {0, 2, 0}, engine::Color::White(), 0.5f);
    engine.Frame(0.1f);
    EXPECT_EQ(drawer.ShownCount(), 2);
    EXPECT_EQ(ActiveLines(drawer), 2);
    engine.Frame(0.1f);
    EXPECT_EQ(drawer.ShownCount(), 1);
    EXPECT_EQ(ActiveLines(drawer), 1);
    for (int i = 0; i < 5; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_EQ(ActiveLines(drawer), 0);

    // The same number again reuses the two renderers.
    DebugDrawUtilities::DrawBox({0, 0, 0}, {1, 1, 1}, engine::Color::White());
    engine.Frame(0.1f);
    std::vector<engine::LineRenderer*> lines;
    drawer.GetGameObject().GetComponentsInChildren<engine::LineRenderer>(lines, true);
    EXPECT_EQ(lines.size(), 12u) << "a box is 12 edges";
    EXPECT_EQ(drawer.ShownCount(), 12);

    engine::Destroy(drawer.GetGameObject());
    engine.FlushDestroys();
    EXPECT_FALSE(DebugDrawUtilities::HasLineDrawer());
}

}  // namespace
