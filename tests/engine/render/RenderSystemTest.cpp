// What a frame draws: instancing by mesh and material, property blocks, transparent order,
// culling by layer and view, camera order, overlays.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RecordingBackend.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;
using rendertest::RecordingBackend;

// Runs whole engine frames against a RecordingBackend, with one solid-colour camera on a 200 by
// 100 screen. Tests place objects with Add, call Frame and read the recorder's lists and
// rs.Stats(), both of which describe the latest frame. Engine is declared before the members that
// use it, so it is built first and destroyed last.
class FrameDraws : public ::testing::Test {
protected:
    FrameDraws() {
        auto backend = std::make_unique<RecordingBackend>();
        // Taken before the move below, because the render system owns the backend from then on and
        // the local pointer is empty.
        recorder = backend.get();
        rs.UseBackend(std::move(backend));
        rs.SetScreenSize(200, 100);
        GameObject& go = GameObject::Create("Camera");
        // With no rotation the camera looks along +z, so an object's distance in depth is its z
        // plus 10.
        go.GetTransform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
    }

    // Gives each call its own GameObject, so equal mesh and material pointers are the only thing
    // two renderers share. The returned reference lets a test adjust the renderer before the
    // frame.
    MeshRenderer& Add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                      Vector3 at, int layer = 0) {
        GameObject& go = GameObject::Create("Object");
        go.GetTransform().SetPosition(at);
        go.SetLayer(layer);
        return go.AddComponent<MeshRenderer>(mesh, material);
    }

    void Frame() { engine.Frame(1.0f / 60.0f); }

    Engine engine;
    RenderSystem& rs = engine.Service<RenderSystem>();
    RecordingBackend* recorder = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> cube = Primitives::Box();
    std::shared_ptr<Material> red = Material::Create(ShaderKind::Lit, "red", Color::Red());
    std::shared_ptr<Material> blue = Material::Create(ShaderKind::Lit, "blue", Color::Blue());
};

TEST_F(FrameDraws, OneMeshAndMaterialIsOneInstancedDraw) {
    for (int i = 0; i < 100; ++i) {
        // Lays the boxes out in a 10 by 10 grid, all in view: i = 37 lands at (2, -2, 5).
        MeshRenderer& r = Add(cube, red, {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5, 5});
        MaterialPropertyBlock block;
        block.SetColor("_Color", Color(i / 100.0f, 0, 0, 1));
        block.SetFloat("_Fill", i / 100.0f);
        r.SetPropertyBlock(block);
    }
    Frame();
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].count, 100);
    // Colour and _Fill travel in the per-instance data, so a hundred different blocks still need
    // no block on the draw.
    EXPECT_FALSE(recorder->draws[0].block);
    EXPECT_EQ(rs.Stats().drawCalls, 1);
    EXPECT_EQ(rs.Stats().instances, 100);
    // A box has 12 triangles, two per face, and 100 of them make 1200.
    EXPECT_EQ(rs.Stats().triangles, 1200);
    // Each instance carries its own block's colour and fill.
    float seenFill = 0;
    for (const InstanceData& d : recorder->draws[0].instances) {
        // Both values were set to i / 100, so equality shows that colour and fill came from the
        // same block, in whatever order the instances were drawn.
        EXPECT_FLOAT_EQ(d.color.r, d.params.x);
        seenFill += d.params.x;
    }
    // Sum of 0.00 to 0.99, that is 4950 / 100. A block applied to several instances would change
    // it.
    EXPECT_NEAR(seenFill, 49.5f, 1e-3f);
}

TEST_F(FrameDraws, InstancesTakeTheMaterialColourWithoutABlock) {
    Add(cube, red, {0, 0, 0});
    Frame();
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].instances[0].color, Color::Red());
    // Without a block the fill defaults to 1.
    EXPECT_EQ(recorder->draws[0].instances[0].params.x, 1.0f);
}

TEST_F(FrameDraws, MaterialsMeshesAndOtherOverridesSplitDraws) {
    auto sphere = Primitives::Sphere();
    Add(cube, red, {0, 0, 0});
    Add(cube, blue, {1, 0, 0});
    Add(sphere, red, {2, 0, 0});
    Add(cube, red, {-1, 0, 0});
    MeshRenderer& textured = Add(cube, red, {-2, 0, 0});
    MaterialPropertyBlock block;
    // Unlike a colour or _Fill, a texture cannot ride in the instance data, so this cube needs a
    // draw of its own that carries the block.
    block.SetTexture("_MainTex", std::make_shared<Texture2D>(1, 1));
    textured.SetPropertyBlock(block);
    Frame();
    int total = 0, withBlock = 0;
    for (const auto& d : recorder->draws) {
        total += d.count;
        withBlock += d.block ? 1 : 0;
    }
    EXPECT_EQ(recorder->draws.size(), 4u);  // red cubes, textured red cube, red sphere, blue cube
    // Two plain red cubes share a draw and the other three objects have one each, so nothing is
    // lost or drawn twice.
    EXPECT_EQ(total, 5);
    EXPECT_EQ(withBlock, 1);
}

TEST_F(FrameDraws, TransparentItemsDrawFarToNearAfterOpaque) {
    auto glass = [](const char* name) {
        auto m = Material::Create(ShaderKind::Transparent, name, Color(1, 1, 1, 0.5f));
        return m;
    };
    // From the camera at z = -10 the panes are 5, 30 and 15 away. They are created near, far,
    // middle, so neither creation order nor its reverse gives the expected result.
    Add(cube, glass("near"), {0, 0, -5});
    Add(cube, glass("far"), {0, 0, 20});
    Add(cube, red, {0, 0, 0});
    Add(cube, glass("middle"), {0, 0, 5});
    Frame();
    ASSERT_EQ(recorder->draws.size(), 4u);
    EXPECT_EQ(recorder->draws[0].material, "red");
    EXPECT_EQ(recorder->draws[1].material, "far");
    EXPECT_EQ(recorder->draws[2].material, "middle");
    EXPECT_EQ(recorder->draws[3].material, "near");
}

TEST_F(FrameDraws, SortingOrderComesBeforeDistance) {
    auto near = Material::Create(ShaderKind::Transparent, "near label");
    auto far = Material::Create(ShaderKind::Transparent, "far bar");
    // The lower order draws first, although this label is 5 away and the bar, at the default
    // order, is 30 away. By distance alone the bar would come first.
    Add(cube, near, {0, 0, -5}).SetSortingOrder(-1);
    Add(cube, far, {0, 0, 20});
    Frame();
    ASSERT_EQ(recorder->draws.size(), 2u);
    EXPECT_EQ(recorder->draws[0].material, "near label");
}

TEST_F(FrameDraws, CullingMaskHidesALayer) {
    Add(cube, red, {0, 0, 0}, 0);
    Add(cube, blue, {1, 0, 0}, 9);
    // Each bit of the mask stands for a layer, so this keeps all of them but layer 9.
    camera->SetCullingMask(~(1u << 9));
    Frame();
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].material, "red");
    // An object hidden by the mask counts as culled, just like one outside the view.
    EXPECT_EQ(rs.Stats().culled, 1);
    camera->SetCullingMask(1u << 9);
    Frame();
    // Still one draw, since BeginFrame dropped the records of the first frame.
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].material, "blue");
}

TEST_F(FrameDraws, ObjectsOutOfViewAreNotDrawn) {
    Add(cube, red, {0, 0, -20});   // behind the camera
    Add(cube, red, {500, 0, 5});   // far to the side
    Add(cube, red, {0, 0, 2000});  // beyond the far plane
    Add(cube, blue, {0, 0, 5});
    Frame();
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].material, "blue");
    EXPECT_EQ(rs.Stats().culled, 3);
}

TEST_F(FrameDraws, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    MeshRenderer& a = Add(cube, red, {0, 0, 0});
    MeshRenderer& b = Add(cube, blue, {1, 0, 0});
    a.SetEnabled(false);
    b.GetGameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(recorder->draws.empty());
    a.SetEnabled(true);
    // The object is already inactive, yet destroying it must also take its renderer off the render
    // system's list, which the count below shows.
    Destroy(&b.GetGameObject());
    Frame();
    EXPECT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(rs.RendererCount(), 1u);
}

TEST_F(FrameDraws, TextureCamerasDrawFirstThenScreenCamerasByDepth) {
    GameObject& second = GameObject::Create("Second");
    Camera& over = second.AddComponent<Camera>();
    over.SetDepth(5);
    // The rectangle is in fractions of the screen: 0.5 of 200 by 100 gives the viewport (100, 50,
    // 100, 50) expected below.
    over.SetViewportRect(Rect(0.5f, 0.5f, 0.5f, 0.5f));
    GameObject& stage = GameObject::Create("Stage");
    Camera& rt = stage.AddComponent<Camera>();
    // The highest depth of the three, so only the texture target can explain why this camera draws
    // first.
    rt.SetDepth(10);
    rt.SetTargetTexture(std::make_shared<RenderTexture>(32, 16));
    camera->SetDepth(1);
    Frame();
    ASSERT_EQ(recorder->passes.size(), 3u);
    EXPECT_TRUE(recorder->passes[0].toTexture);
    EXPECT_EQ(recorder->passes[0].viewport, Rect(0, 0, 32, 16));
    EXPECT_EQ(recorder->passes[1].viewport, Rect(0, 0, 200, 100));
    EXPECT_EQ(recorder->passes[2].viewport, Rect(100, 50, 100, 50));
    EXPECT_EQ(rs.Stats().cameras, 3);
}

TEST_F(FrameDraws, SkyIsDrawnForSkyboxCamerasOnly) {
    RenderSettings::SetSkybox(Material::Create(ShaderKind::Sky, "sky"));
    camera->SetClearFlags(CameraClearFlags::Skybox);
    Frame();
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].material, "sky");
    // The sky material stays set, so it is the clear flag alone that stops it from being drawn.
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    Frame();
    EXPECT_TRUE(recorder->draws.empty());
}

// Overlay that logs its name with the canvas width, then draws a number of equal quads. The width
// tells which target it ran on. The log is held by reference and must outlive the painter.
class Painter final : public IRenderOverlay {
public:
    explicit Painter(std::vector<std::string>& log, std::string name, int quads = 1)
        : _log(log), _name(std::move(name)), _quads(quads) {}
    void OnRenderOverlay(Canvas2D& canvas) override {
        _log.push_back(_name + " " + std::to_string(static_cast<int>(canvas.Width())));
        for (int i = 0; i < _quads; ++i) {
            canvas.DrawQuad(Rect(0, 0, 10, 10), Color::White());
        }
        if (onDraw) {
            onDraw();
        }
    }
    // Optional hook, run at the end of the callback while the render system is still calling
    // overlays. It lets a test change the overlay list at that moment.
    std::function<void()> onDraw;

private:
    std::vector<std::string>& _log;
    std::string _name;
    int _quads;
};

TEST_F(FrameDraws, OverlaysRunInOrderAfterTheirCamera) {
    std::vector<std::string> log;
    // The quad counts make the batches tell: the stage's canvas gets 1 quad, while the screen gets
    // 3 from ui plus 1 from console, merged into a batch of 4.
    Painter ui(log, "ui", 3), console(log, "console"), stageUi(log, "stage");
    GameObject& stage = GameObject::Create("Stage");
    Camera& rt = stage.AddComponent<Camera>();
    rt.SetTargetTexture(std::make_shared<RenderTexture>(64, 64));
    // Added before ui but with a higher order, so running in the order of adding would fail the
    // test.
    rs.AddOverlay(&console, 100);
    rs.AddOverlay(&ui, 0);
    // Tied to the texture camera, so it draws on that 64 pixel target and not on the screen.
    rs.AddOverlay(&stageUi, 0, &rt);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"stage 64", "ui 200", "console 200"}));
    // Same texture and state: one batch per overlay group.
    EXPECT_EQ(recorder->quads2D, (std::vector<int>{1, 4}));

    log.clear();
    // Removing an overlay from inside its own callback must not upset the pass over the list.
    ui.onDraw = [&] { rs.RemoveOverlay(&ui); };
    Frame();
    Destroy(&stage);  // at the end of this frame
    Frame();
    // Drops what the two frames of change logged, so the last check sees only the settled state:
    // ui removed itself, and the stage overlay stopped with its camera.
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"console 200"}));
}

TEST_F(FrameDraws, CanvasRefusesToDrawOutsideAnOverlay) {
    LogCapture capture;
    rs.Canvas().DrawQuad(Rect(0, 0, 1, 1), Color::White());
    rs.Canvas().DrawQuad(Rect(0, 0, 1, 1), Color::White());
    // Two refused calls but one error: the message is not repeated for each quad.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(FrameDraws, ScreenshotsNeedPixels) {
    LogCapture capture;
    // This only queues the request. The frame then tries to serve it, and fails because the
    // recording backend has no pixels to read.
    ScreenCapture::CaptureScreenshot("/tmp/never-written.png");
    EXPECT_EQ(rs.PendingScreenshots(), 1u);
    Frame();
    // A failed request leaves the queue and is counted, so it is not tried again on later frames.
    EXPECT_EQ(rs.PendingScreenshots(), 0u);
    EXPECT_EQ(rs.FailedScreenshots(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "never-written.png"));
}

}  // namespace
