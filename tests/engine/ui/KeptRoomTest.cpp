// What a canvas shows in play changes from frame to frame: a counter gains a digit, numbers pop up
// and go. Once laid out, a text a little longer than before and a frame busier than the first take
// no allocation, and what they draw is what a fresh text or canvas would draw.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WarmUp.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

struct KeptRoom : UiScene {
    Canvas* canvas = nullptr;

    // The canvas is made before any test body runs, so its own allocations stay out of the counts.
    KeptRoom() { canvas = &MakeCanvas(); }

    Text& MakeText(const std::string& name, const std::string& s) {
        RectTransform& rt = Node(name, Rt(*canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900, 120});
        Text& text = rt.GetGameObject().AddComponent<Text>();
        text.SetFontSize(40);
        text.SetText(s);
        return text;
    }
};

TEST_F(KeptRoom, ACounterGainingDigitsLaysOutWithoutAllocating) {
    Text& counter = MakeText("counter", "9");
    // Asking for the mesh lays the text out once, which sets aside the room the longer numbers
    // use; counting must start after it.
    ASSERT_EQ(counter.Mesh().QuadCount(), 1u);
    testsupport::CountAllocations count;
    for (const char* digits : {"10", "100", "1000", "25000", "999999"}) {
        counter.SetText(digits);
        // One quad for each digit, up to six, shows the mesh really was rebuilt on every pass.
        EXPECT_EQ(counter.Mesh().QuadCount(), std::string(digits).size()) << digits;
    }
    EXPECT_EQ(count.Count(), 0);
}

TEST_F(KeptRoom, ATextGrowingPastItsRoomStillDrawsLikeAFreshOne) {
    Text& reused = MakeText("reused", "+9");
    (void)reused.Mesh();
    const std::string longer = "+10 gold, +25 range and a bonus";
    // From 2 characters to 31, enough to outgrow what the first layout kept. Allocating is allowed
    // here; only the result is compared.
    reused.SetText(longer);
    Text& fresh = MakeText("fresh", longer);
    ASSERT_EQ(reused.Mesh().QuadCount(), fresh.Mesh().QuadCount());
    EXPECT_EQ(reused.Mesh().Bounds(), fresh.Mesh().Bounds());
    // Compared vertex by vertex, since matching bounds could still hide a glyph left over or
    // misplaced inside them.
    for (size_t v = 0; v < fresh.Mesh().VertexCount(); ++v) {
        EXPECT_EQ(reused.Mesh().Vertices()[v].position, fresh.Mesh().Vertices()[v].position) << v;
    }
}

TEST_F(KeptRoom, ABusierFrameThanTheFirstDrawsWithoutAllocatingAndTheListNeverShrinks) {
    std::vector<GameObject*> numbers;
    for (int i = 0; i < 60; ++i) {
        RectTransform& rt = Node("n" + std::to_string(i), Rt(*canvas), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {static_cast<float>(i * 10), 0}, {8, 8});
        rt.GetGameObject().AddComponent<engine::ui::Image>().SetRaycastTarget(false);
        numbers.push_back(&rt.GetGameObject());
    }
    // The first five stay active and make up the first frame, while the other 55 are warmed
    // without being drawn.
    for (size_t i = 5; i < numbers.size(); ++i) {
        numbers[i]->SetActive(false);  // the pool's numbers wait hidden, warmed
        WarmUp(*numbers[i]);
    }
    ui.UpdateCanvases();
    // Held by reference, so the checks after later updates see the canvas's current list.
    const UiDrawList& list = canvas->DrawList();
    ASSERT_EQ(list.QuadCount(), 5u);
    const size_t room = list.vertices.capacity();

    for (GameObject* number : numbers) {
        number->SetActive(true);
    }
    {
        // The counter covers the update alone; switching the objects on happens before it and is
        // not measured.
        testsupport::CountAllocations count;
        ui.UpdateCanvases();
        EXPECT_EQ(count.Count(), 0);
    }
    EXPECT_EQ(list.QuadCount(), 60u);

    for (size_t i = 1; i < numbers.size(); ++i) {
        numbers[i]->SetActive(false);
    }
    ui.UpdateCanvases();
    EXPECT_EQ(list.QuadCount(), 1u);
    // Going from 60 quads to one must not give storage back, or the next busy frame would have to
    // allocate again.
    EXPECT_GE(list.vertices.capacity(), room);
}

TEST_F(KeptRoom, AnEmptyCanvasDrawsItsFirstNumberWithoutAllocating) {
    RectTransform& rt = Node("number", Rt(*canvas), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {8, 8});
    rt.GetGameObject().AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    rt.GetGameObject().SetActive(false);
    // Warming happens while the number is hidden, so the canvas's list has room before it has ever
    // held a quad.
    WarmUp(rt.GetGameObject());
    ui.UpdateCanvases();
    ASSERT_EQ(canvas->DrawList().QuadCount(), 0u);
    rt.GetGameObject().SetActive(true);
    // Counting starts after activation, so only the update that first draws the number is
    // measured.
    testsupport::CountAllocations count;
    ui.UpdateCanvases();
    EXPECT_EQ(count.Count(), 0);
    EXPECT_EQ(canvas->DrawList().QuadCount(), 1u);
}

}  // namespace
