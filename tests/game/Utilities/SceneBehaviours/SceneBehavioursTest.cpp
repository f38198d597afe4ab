#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/input/Input.h"
#include "game/Scripts/Utilities/SceneBehaviours/ScreenshotManager.h"
#include "game/Scripts/Utilities/SceneBehaviours/TextTransformFix.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using engine::Vector3;

TEST(TextTransformFix, KeepsTheWorldOffsetUnderAScaledParentAndHoldsAtZeroScale) {
    engine::Engine engine;
    engine::GameObject& parent = engine::GameObject::Create("Gate");
    engine::GameObject& text = engine::GameObject::Create("Label", &parent.GetTransform());
    text.GetTransform().SetLocalPosition({0, 4, 1});
    text.AddComponent<fendrel::TextTransformFix>();
    engine.Frame(0.02f);

    parent.GetTransform().SetLocalScale({2, 2, 2});
    engine.Frame(0.02f);
    EXPECT_EQ(text.GetTransform().LocalPosition(), Vector3(0, 2, 0.5f));
    EXPECT_EQ(text.GetTransform().Position(), Vector3(0, 4, 1));

    parent.GetTransform().SetLocalScale({0, 0, 0});  // shrinking away
    engine.Frame(0.02f);
    const Vector3 held = text.GetTransform().LocalPosition();
    EXPECT_TRUE(std::isfinite(held.x) && std::isfinite(held.y) && std::isfinite(held.z));
    EXPECT_EQ(held, Vector3(0, 2, 0.5f));
}

TEST(ScreenshotManager, CountsFromZeroEveryRunAndSaysWhenThereIsNothingToCapture) {
    for (int run = 0; run < 2; ++run) {
        engine::Engine engine;
        engine::LogCapture log;
        auto& screenshots =
            engine::GameObject::Create("Screenshots").AddComponent<fendrel::ScreenshotManager>();
        EXPECT_EQ(screenshots.NextFileName(), "screenshot_0.png");
        engine::Input::InjectKeyPress(engine::KeyCode::P);
        engine.Frame(0.02f);
        EXPECT_TRUE(log.Contains("nothing to capture"));
        EXPECT_EQ(screenshots.Count(), 0);  // no file was written, so none is counted
    }
}

}  // namespace
}  // namespace fendreltest
