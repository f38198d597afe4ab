// A world label's number changes in flight ("+9" becomes "+10"): laying the longer text out takes
// no allocation, and a label that grows far past its first text still lays out like a fresh one.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/TextMesh.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

class LabelRoom : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Font::Default()) {
            GTEST_SKIP() << "DejaVu Sans is not installed";
        }
    }
    TextMesh& MakeLabel(const std::string& text) {
        TextMesh& label = GameObject::Create("label").AddComponent<TextMesh>();
        label.SetCharacterSize(1.4f);
        label.SetText(text);
        return label;
    }
    static BoundingBox Bounds(const TextMesh& label) {
        BoundingBox box;
        EXPECT_TRUE(label.GetWorldBounds(box));
        return box;
    }
    Engine engine;
};

TEST_F(LabelRoom, AGateNumberGainingADigitLaysOutWithoutAllocating) {
    TextMesh& label = MakeLabel("+9");
    const float narrow = label.LocalSize().x;
    testsupport::CountAllocations count;
    label.SetText("+10");
    const float wider = label.LocalSize().x;
    label.SetText("-25%");
    (void)Bounds(label);
    EXPECT_EQ(count.Count(), 0);
    EXPECT_GT(wider, narrow);
}

TEST_F(LabelRoom, ALabelGrowingPastItsLongestTextStillLaysOutLikeAFreshOne) {
    TextMesh& reused = MakeLabel("+9");
    (void)reused.LocalSize();
    const std::string longer = "Fire rate +120% and range +45\nLv 12";
    reused.SetText(longer);
    TextMesh& fresh = MakeLabel(longer);
    const Vector2 size = reused.LocalSize();
    EXPECT_EQ(size.x, fresh.LocalSize().x);
    EXPECT_EQ(size.y, fresh.LocalSize().y);
    const BoundingBox a = Bounds(reused);
    const BoundingBox b = Bounds(fresh);
    EXPECT_EQ(a.Min(), b.Min());
    EXPECT_EQ(a.Max(), b.Max());
    reused.SetText("+1");  // and back to a short one
    EXPECT_LT(reused.LocalSize().x, size.x);
}

}  // namespace
