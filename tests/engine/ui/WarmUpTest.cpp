// A UI tree warmed while it waits (a pooled number): shown later with no more text than it was
// warmed with, it lays out and registers without allocating, and it shows what it showed before.
#include "engine/ui/Text.h"
#include "engine/ui/WarmUp.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

struct WarmUpScene : uitest::UiScene {
    // A number label under an inactive root, as a pool keeps it.
    Text& MakeIdleLabel() {
        GameObject& root = GameObject::CreateWith<RectTransform>("number", nullptr, false);
        auto& rt = static_cast<RectTransform&>(root.GetTransform());
        rt.SetSizeDelta({300, 80});
        Text& text = root.AddComponent<Text>();
        text.SetFontSize(40);
        text.SetText("7");
        return text;
    }
};

TEST_F(WarmUpScene, AWarmedTextLaysOutNoLongerTextWithoutAllocating) {
    Text& text = MakeIdleLabel();
    text.SetText("99.9K");
    WarmUp(text.GetGameObject());
    text.SetText("7");
    {
        testsupport::CountAllocations count;
        text.SetText("1234");
        EXPECT_EQ(text.Mesh().QuadCount(), 4u);
        text.SetText("88.8K");
        EXPECT_EQ(text.Mesh().QuadCount(), 5u);
        EXPECT_EQ(count.Count(), 0);
    }
}

TEST_F(WarmUpScene, ItLeavesTheTreeAsItWasAndSizesEachBehaviourList) {
    Text& text = MakeIdleLabel();
    WarmUp(text.GetGameObject());
    EXPECT_EQ(text.GetText(), "7");
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
    const auto& rt = static_cast<const RectTransform&>(text.GetTransform());
    EXPECT_TRUE(rt.Behaviours().empty());       // nothing registered while it waits
    EXPECT_GE(rt.Behaviours().capacity(), 1u);  // but room for the text when it shows
    EXPECT_EQ(text.Mesh().QuadCount(), 1u);
}

}  // namespace
