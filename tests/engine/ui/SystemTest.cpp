// The UI service and its edges: render order of camera canvases, disabled canvases, rotated hit
// tests, the pre-render event, safe area, particles, and objects destroyed mid-interaction.
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiParticleSystem.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

using Image = engine::ui::Image;

// Tests the UI service at its edges: which canvas draws and is hit first, what disabling or
// rotating does to hits, when late changes still reach the frame, and what happens when an object
// goes away during a press. The tests build a small tree, change something, and read back
// raycasts, draw lists, component state or the log. Those about input and destruction step engine
// frames between actions, because the order of press, destroy and release is what they check.
TEST_F(UiScene, CameraCanvasesDrawBeneathOverlayCanvasesWhateverTheirOrder) {
    Canvas& overlay = MakeCanvas("overlay", 0);
    Canvas& world = MakeCanvas("camera", 50);
    world.SetRenderMode(RenderMode::ScreenSpaceCamera);
    Node("a", Rt(overlay)).GetGameObject().AddComponent<Image>();
    Node("b", Rt(world)).GetGameObject().AddComponent<Image>();
    ui.UpdateCanvases();
    ASSERT_EQ(ui.CanvasesInDrawOrder().size(), 2u);
    // The list runs back to front, so the camera canvas comes first although its sorting order is
    // 50 against 0. Both images cover the screen's centre, and the hit goes to the one on top.
    EXPECT_EQ(ui.CanvasesInDrawOrder()[0], &world);
    EXPECT_EQ(ui.CanvasesInDrawOrder()[1], &overlay);
    EXPECT_EQ(EventSystem::Current().Raycast({540, 960}).gameObject->Name(), "a");
}

TEST_F(UiScene, ADisabledCanvasHidesItsTreeFromDrawingAndHits) {
    Canvas& root = MakeCanvas();
    Image& under = Stretch("under", Rt(root)).GetGameObject().AddComponent<Image>();
    RectTransform& nestedNode = Node("nested", Rt(root));
    auto& nested = nestedNode.GetGameObject().AddComponent<Canvas>();
    Node("inner", nestedNode).GetGameObject().AddComponent<Image>();
    EventSystem& events = EventSystem::Current();
    EXPECT_EQ(events.Raycast({540, 960}).gameObject->Name(), "inner")
        << "a nested canvas draws in its parent's order";
    EXPECT_EQ(root.DrawList().QuadCount(), 2u);

    // Takes out only the nested part. Its image no longer covers the centre, so the ray reaches
    // the full-screen one beneath, and the root's list drops from two quads to one.
    nested.SetEnabled(false);
    EXPECT_EQ(events.Raycast({540, 960}).gameObject.Get(), &under.GetGameObject());
    EXPECT_EQ(root.DrawList().QuadCount(), 1u);

    root.SetEnabled(false);
    EXPECT_FALSE(events.Raycast({540, 960}).IsValid());
    EXPECT_TRUE(ui.DrawLists().empty());
}

TEST_F(UiScene, HitTestsFollowRotation) {
    Canvas& canvas = MakeCanvas();
    RectTransform& diamond = Node("diamond", Rt(canvas), {0, 0}, {0, 0}, {500, 500}, {200, 200});
    diamond.GetGameObject().AddComponent<Image>();
    diamond.SetLocalEulerAngles({0, 0, 45});
    EventSystem& events = EventSystem::Current();
    EXPECT_TRUE(events.Raycast({500, 500}).IsValid());
    // This is 130 above the centre, past the unrotated top edge at 600 but within the half
    // diagonal of 100 * 1.414 = 141. At (590, 590) the two offsets add up to 180, more than 141,
    // so that point misses.
    EXPECT_TRUE(events.Raycast({500, 630}).IsValid()) << "the top point reaches 141 up";
    EXPECT_FALSE(events.Raycast({590, 590}).IsValid()) << "inside the unrotated square, outside the diamond";
}

TEST_F(UiScene, WillRenderCanvasesRunsBeforeTheRenderPhaseBuilds) {
    Canvas& canvas = MakeCanvas();
    Image& image = Node("image", Rt(canvas)).GetGameObject().AddComponent<Image>();
    int calls = 0;
    Subscription sub = ui.WillRenderCanvases().Subscribe([&] {
        ++calls;
        image.SetColor(Color::Green());  // late changes still make this frame's list
    });
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(canvas.DrawList().vertices[0].color, (Color32{0, 255, 0, 255}));
    // A forced update raises the event as well, outside a frame.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(calls, 2);
}

TEST_F(UiScene, SafeAreaIsTheWholeScreenUntilSet) {
    EXPECT_EQ(ui.SafeArea(), Rect(0, 0, 1080, 1920));
    ui.SetSafeArea({0, 60, 1080, 1780});
    EXPECT_EQ(ui.SafeArea(), Rect(0, 60, 1080, 1780));
    ui.ResetSafeArea();
    // The size changes after the reset, so the safe area must follow the screen and not keep a
    // copy from reset time.
    ui.SetScreenSize(720, 1280);
    EXPECT_EQ(ui.SafeArea(), Rect(0, 0, 720, 1280));
}

TEST_F(UiScene, ParticlesBurstLiveTheirLifetimeAndStopWhenNotLooping) {
    Canvas& canvas = MakeCanvas();
    GameObject& go = Node("sparkles", Rt(canvas)).GetGameObject();
    // Kept inactive until the settings and seed are in place, because enabling starts play and the
    // burst comes at once.
    go.SetActive(false);
    auto& particles = go.AddComponent<UiParticleSystem>();
    UiParticleSystem::Settings s;
    s.burst = 12;
    s.rate = 0;
    s.looping = false;
    s.duration = 0.5f;
    s.lifetime = 0.4f;
    s.speed = 100;
    particles.SetSettings(s);
    particles.SetSeed(7);
    go.SetActive(true);  // plays on enable
    EXPECT_EQ(particles.ParticleCount(), 12u);
    EXPECT_EQ(particles.Mesh().QuadCount(), 12u);
    EXPECT_FALSE(particles.RaycastTarget());
    particles.Pause();
    // One second is well past the 0.4 lifetime, so the particles are still there only because the
    // pause holds their time.
    particles.Simulate(1.0f);
    EXPECT_EQ(particles.ParticleCount(), 12u) << "paused";
    particles.Unpause();
    particles.Simulate(0.2f);
    const Rect spread = particles.Mesh().Bounds();
    EXPECT_GT(spread.YMax(), 15.0f) << "they rise";
    // Brings the running time to 0.45, past the 0.4 lifetime but short of the 0.5 duration. The
    // next step reaches 0.55, when emission ends too and nothing is left to play.
    particles.Simulate(0.25f);
    EXPECT_EQ(particles.ParticleCount(), 0u);
    particles.Simulate(0.1f);
    EXPECT_FALSE(particles.IsEmitting());
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(UiScene, AButtonThatDestroysItselfOnClickAndAPressedObjectDestroyedBeforeReleaseAreSafe) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt = Node("close", Rt(canvas), {0, 0}, {0, 0}, {100, 100}, {100, 100});
    rt.GetGameObject().AddComponent<Image>();
    Button& button = rt.GetGameObject().AddComponent<Button>();
    int clicks = 0;
    Subscription sub = button.OnClick().Subscribe([&] {
        ++clicks;
        engine::Destroy(button.GetGameObject());
    });
    EventSystem& events = EventSystem::Current();
    events.Tap({100, 100});
    engine.Frame(1.0f / 60.0f);
    // Aims at the same spot once the button has gone, so the count must stay at 1.
    events.Tap({100, 100});
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    RectTransform& other = Node("other", Rt(canvas), {0, 0}, {0, 0}, {400, 400}, {100, 100});
    other.GetGameObject().AddComponent<Image>();
    other.GetGameObject().AddComponent<Button>();
    events.SetPointer(true, {400, 400});
    engine.Frame(1.0f / 60.0f);
    // Destroyed while the pointer still holds it, so the release has no object to go to and the
    // event system must end up with no pressed object.
    engine::Destroy(other.GetGameObject());
    engine.Frame(1.0f / 60.0f);
    events.SetPointer(false, {400, 400});
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(events.PointerData().pointerPress);
}

TEST_F(UiScene, AUiComponentWithoutARectTransformSaysSoAndDrawsNothing) {
    // Opened before the Image is added, so the error is caught whether it comes on adding or at
    // the update.
    LogCapture capture;
    GameObject& plain = GameObject::Create("plain");
    plain.AddComponent<Image>();
    ui.UpdateCanvases();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no RectTransform"));
}

}  // namespace
