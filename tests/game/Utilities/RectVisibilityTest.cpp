/*
 * Pins down when one UI rectangle counts as visible inside another: the test looks at corners, and
 * a missing rectangle gives false. Each case builds its rectangles from a centre and a size in a
 * fresh engine.
 */
#include "game/Scripts/Utilities/CustomExtensions.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using engine::ui::RectTransform;
using fendrel::CustomExtensions;

namespace {

class RectFixture : public ::testing::Test {
protected:
    RectTransform& MakeRect(engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject& go = engine::GameObject::CreateWith<RectTransform>("rect");
        auto& rect = static_cast<RectTransform&>(go.GetTransform());
        rect.SetSizeDelta(size);
        rect.GetTransform().SetPosition({center.x, center.y, 0.0f});
        return rect;
    }
    engine::Engine engine;
};

TEST_F(RectFixture, AnyCornerInsideTheContainerMakesTheRectVisible) {
    RectTransform& container = MakeRect({0, 0}, {100, 100});  // x and y from -50 to 50
    // The rect spans x from 45 to 75, so its two left corners lie inside; the next one spans 70 to
    // 90 and has none inside.
    EXPECT_TRUE(CustomExtensions::IsInsideRectVisible(&MakeRect({60, 0}, {30, 30}), &container));
    EXPECT_FALSE(CustomExtensions::IsInsideRectVisible(&MakeRect({80, 0}, {20, 20}), &container));
    // Left and bottom edges count as inside, right and top edges as outside.
    EXPECT_TRUE(CustomExtensions::IsInsideRectVisible(&MakeRect({-60, -60}, {20, 20}), &container));
    // These rects touch the container at one corner: the one at -60 reaches (-50, -50), which
    // counts, and this one starts at (50, 50), which does not.
    EXPECT_FALSE(CustomExtensions::IsInsideRectVisible(&MakeRect({60, 60}, {20, 20}), &container));
}

TEST_F(RectFixture, AMissingRectIsNeverVisible) {
    RectTransform& container = MakeRect({0, 0}, {100, 100});
    EXPECT_FALSE(CustomExtensions::IsInsideRectVisible(nullptr, &container));
    EXPECT_FALSE(CustomExtensions::IsInsideRectVisible(&container, nullptr));
}

}  // namespace
