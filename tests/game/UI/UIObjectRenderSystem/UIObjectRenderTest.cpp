// The object renderer's stages over a loader the test completes: texture pool, stage places, the
// order of requests and releases for one id, and the behaviour taken off the models.
#include "tests/game/UI/Support/UiTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/platform/device/Screen.h"
#include "engine/render/Camera.h"
#include "game/Scripts/UI/UIObjectRenderSystem/UIObjectRender.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using fendrel::ObjectRenderer;
using fendrel::RenderTexturePool;
using fendrel::UIObjectRender;

// Returned textures queue up behind one another: b goes back before a, so b is handed out first. A
// last in, first out pool would give a here.
TEST(RenderTexturePool, HandsOutTheOldestAndGrowsWhenEmpty) {
    RenderTexturePool pool(2, 64, 32, 16, engine::TextureFormat::RGBA8);
    auto a = pool.Request();
    auto b = pool.Request();
    auto c = pool.Request();  // none left: a third is made
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.InUseCount(), 3u);
    EXPECT_TRUE(c->HasDepth());
    EXPECT_EQ(c->Width(), 64);
    pool.Return(b);
    pool.Return(a);
    EXPECT_EQ(pool.Request(), b);  // first in, first out
    EXPECT_EQ(pool.Request(), a);
}

// Returning a texture the pool did not hand out logs a warning and leaves the pool as it was, so
// the available count stays at 1 instead of growing to 2.
TEST(RenderTexturePool, AForeignTextureIsOnlyWarnedAbout) {
    engine::LogCapture log;
    RenderTexturePool pool(1, 8, 8, 16, engine::TextureFormat::RGBA8);
    pool.Return(std::make_shared<engine::RenderTexture>(8, 8));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Trying to return a RenderTexture to the pool that is not in use."));
    EXPECT_EQ(pool.AvailableCount(), 1u);
    pool.Dispose();
    EXPECT_EQ(pool.AvailableCount(), 0u);
}

// A behaviour a model carries that must never run in a stage.
int g_flightAwakes = 0;
// Counts its wake-ups in a global, because the instance may already be gone when a test wants to
// look. The fixture sets the counter back to 0 for each test.
struct FlightBehaviour final : engine::Component {
    void Awake() override { ++g_flightAwakes; }
};
// Not on the strip list, so it must survive on the model while the flight behaviour is taken off.
struct Wheels final : engine::Component {};

struct ScreenCase {
    int width, height, textureWidth, textureHeight;
};
class StageTextureSize : public ::testing::TestWithParam<ScreenCase> {};

// The limit lies between widths 800 and 801: 800 keeps the full size, while 801 by 1001 is halved
// with the fraction dropped, from 400.5 and 500.5 to 400 and 500.
TEST_P(StageTextureSize, IsHalfTheScreenOnWideScreens) {
    const auto [w, h, tw, th] = GetParam();
    engine::Engine engine;
    // Has to come before the object is switched on, since the pool's textures are sized from the
    // screen.
    engine::Screen::SetSize(w, h);
    engine::GameObject& go = engine::GameObject::Create("render", nullptr, false);
    auto& render = go.AddComponent<UIObjectRender>();
    go.SetActive(true);
    ASSERT_NE(render.Pool(), nullptr);
    EXPECT_EQ(render.Pool()->Width(), tw);
    EXPECT_EQ(render.Pool()->Height(), th);
    EXPECT_EQ(render.Pool()->AvailableCount(), 3u);
    // The screen size is static and outlives this test's engine, so it is put back for the tests
    // that follow.
    engine::Screen::SetSize(1080, 1920);
}

INSTANTIATE_TEST_SUITE_P(Table, StageTextureSize,
                         ::testing::Values(ScreenCase{1080, 2400, 540, 1200},
                                           ScreenCase{800, 1280, 800, 1280},
                                           ScreenCase{801, 1001, 400, 500}));

class UIObjectRenderTest : public ::testing::Test {
public:
    engine::Engine engine;
    engine::Container container{nullptr, "scene"};
    // A load stays open until the test calls Complete with the asset's name, which lets requests
    // and releases fall in the middle of a build.
    uitest::ManualAssetManager assets;
    engine::Prefab camera{
        "tmpl_stage_camera", [](engine::BuildContext& ctx, engine::GameObject& root) {
            ctx.Add<fendrel::CameraObjectRenderer>(root).SetCamera(&ctx.Add<engine::Camera>(root));
            // The model is expected to end up on this layer too, so that the stage camera sees it.
            root.SetLayer(31);
        }};
    // The flight behaviour sits on the root and the wheels on a child, so one model shows both
    // what is stripped and what is kept deeper down.
    engine::Prefab pipit{"plane_pipit", [](engine::BuildContext& ctx, engine::GameObject& root) {
                             ctx.Add<FlightBehaviour>(root);
                             ctx.Add<Wheels>(ctx.Create("Gear", &root.GetTransform()));
                         }};
    engine::Prefab bramble{"plane_bramble", [](engine::BuildContext& ctx, engine::GameObject& root) {
                               ctx.Add<FlightBehaviour>(root);
                           }};
    UIObjectRender* render = nullptr;

    UIObjectRenderTest() {
        g_flightAwakes = 0;
        // These two names are the ones that load; a request for another name, such as plane_kite,
        // fails when it is completed.
        assets.prefabs = {{"plane_pipit", &pipit}, {"plane_bramble", &bramble}};
        container.Bind<fendrel::IAssetManager>().FromInstance(assets);
        engine::GameObject& go = engine::GameObject::Create("UIObjectRender", nullptr, false);
        render = &go.AddComponent<UIObjectRender>();
        render->SetCameraPrefab(&camera);
        // Takes predicates, not types: a component for which one of them answers yes is removed
        // from the model.
        render->SetStrippedComponents({&UIObjectRender::Is<FlightBehaviour>});
        container.Inject(*render);
        // Comes last, so the camera prefab, the strip list and the injected asset manager are in
        // place when the renderer wakes.
        go.SetActive(true);
    }

    // Uses the same lens and placement for each model, so tests differ just in id and asset. The
    // returned task stays open until the load is completed and a frame has run.
    engine::Task<std::shared_ptr<ObjectRenderer>> Request(const std::string& id, const std::string& model) {
        return render->RequestRenderer(id, engine::AssetReference(model), UIObjectRender::plane_camera_fov,
                                       UIObjectRender::plane_local_position,
                                       UIObjectRender::plane_local_eulerAngles);
    }
    void Frame() { engine.Frame(0.02f); }
    static std::string ModelName(const ObjectRenderer& stage) {
        return stage.Object ? stage.Object->Name() : std::string("none");
    }
    // Stages stand apart along x, so the camera's x tells which place a stage was given.
    static float StageX(const ObjectRenderer& stage) {
        return stage.RenderCamera->GetTransform().Position().x;
    }
};

TEST_F(UIObjectRenderTest, AStageShowsItsModelWithoutItsFlightBehaviour) {
    auto request = Request("view_large", "plane_pipit");
    assets.Complete("plane_pipit");
    Frame();
    ASSERT_TRUE(request.IsCompleted());
    std::shared_ptr<ObjectRenderer> stage = request.Result();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(ModelName(*stage), "plane_pipit");
    EXPECT_EQ(g_flightAwakes, 0);  // never woke
    // Absence is checked a frame later than the wake-up count: the behaviour must not wake at all,
    // but the component itself may take until the next frame to go.
    Frame();
    EXPECT_EQ(stage->Object->GetComponent<FlightBehaviour>(), nullptr);
    EXPECT_NE(stage->Object->GetComponentInChildren<Wheels>(), nullptr);  // the rest stays
    EXPECT_EQ(stage->Object->Layer(), 31);                                // on the stage camera's layer
    engine::Camera* lens = stage->RenderCamera->Camera();
    EXPECT_FLOAT_EQ(lens->FieldOfView(), 20.0f);
    EXPECT_EQ(lens->TargetTexture(), stage->RenderTexture);
    EXPECT_FLOAT_EQ(StageX(*stage), -1000.0f);
    EXPECT_NEAR(stage->Object->GetTransform().LocalPosition().z, 80.0f, 1e-4f);
}

// The second request joins the build already under way for its id, so there is one load and one
// stage, and both callers get the same object.
TEST_F(UIObjectRenderTest, TwoRequestsDuringOneBuildShareIt) {
    auto first = Request("loot_box", "plane_pipit");
    auto second = Request("loot_box", "plane_pipit");
    assets.Complete("plane_pipit");
    Frame();
    Frame();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(assets.loads.size(), 1u);
    EXPECT_EQ(render->StageCount(), 1u);
}

// A finished stage is kept for its id: the same object, texture and camera settings stay, and just
// the model changes. The 60 degrees passed here are therefore ignored and the lens stays at 20.
TEST_F(UIObjectRenderTest, ARequestAgainSwapsOnlyTheModel) {
    auto first = Request("view_large", "plane_pipit");
    assets.Complete("plane_pipit");
    Frame();
    std::shared_ptr<ObjectRenderer> stage = first.Result();
    auto texture = stage->RenderTexture;
    auto second = render->RequestRenderer("view_large", engine::AssetReference("plane_bramble"), 60.0f,
                                          UIObjectRender::plane_local_position,
                                          UIObjectRender::plane_local_eulerAngles);
    assets.Complete("plane_bramble");
    Frame();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), stage);
    EXPECT_EQ(ModelName(*stage), "plane_bramble");
    EXPECT_EQ(stage->RenderTexture, texture);
    EXPECT_FLOAT_EQ(stage->RenderCamera->Camera()->FieldOfView(), 20.0f);  // the second fov is ignored
}

// The later request wins even though the first model's load finishes first. The second model is
// put on the same stage afterwards, so the count stays at 1.
TEST_F(UIObjectRenderTest, AModelAskedForDuringABuildEndsShown) {
    auto first = Request("view_large", "plane_pipit");
    auto second = Request("view_large", "plane_bramble");
    assets.Complete("plane_pipit");
    Frame();
    assets.Complete("plane_bramble");
    Frame();
    Frame();
    ASSERT_TRUE(second.IsCompleted());
    std::shared_ptr<ObjectRenderer> stage = render->Stage("view_large");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(ModelName(*stage), "plane_bramble");
    EXPECT_EQ(render->StageCount(), 1u);
}

// A release can arrive before there is a stage to remove. The build then ends with a null result,
// not an error, and holds neither a stage nor a texture.
TEST_F(UIObjectRenderTest, AReleaseDuringABuildLeavesNoStage) {
    auto request = Request("loot_box", "plane_pipit");
    render->ReleaseRenderer("loot_box");
    assets.Complete("plane_pipit");
    Frame();
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_EQ(request.Result(), nullptr);
    EXPECT_EQ(render->StageCount(), 0u);
    EXPECT_EQ(render->Pool()->InUseCount(), 0u);
    // The id builds again afterwards.
    auto again = Request("loot_box", "plane_pipit");
    assets.Complete("plane_pipit");
    Frame();
    EXPECT_NE(again.Result(), nullptr);
}

// Places are reused by what is free, not by how many stages exist. After a leaves, one stage
// remains, and counting would put c at -2000, right on top of b.
TEST_F(UIObjectRenderTest, ANewStageNeverStandsOnAnother) {
    // Loads now finish as soon as they are asked for, so a single frame is enough and no Complete
    // calls are needed.
    assets.completeAtOnce = true;
    auto a = Request("a", "plane_pipit");
    auto b = Request("b", "plane_bramble");
    Frame();
    EXPECT_FLOAT_EQ(StageX(*a.Result()), -1000.0f);
    EXPECT_FLOAT_EQ(StageX(*b.Result()), -2000.0f);
    render->ReleaseRenderer("a");
    auto c = Request("c", "plane_pipit");
    Frame();
    EXPECT_FLOAT_EQ(StageX(*c.Result()), -1000.0f);  // the freed place, not b's
    EXPECT_FLOAT_EQ(StageX(*b.Result()), -2000.0f);
}

// The pool starts with three textures, so the fourth stage makes it grow. When d is released, its
// texture goes back to the pool instead of being dropped, leaving three in use and one available.
TEST_F(UIObjectRenderTest, AFourthStageMakesAFourthTextureForLaterReuse) {
    assets.completeAtOnce = true;
    for (const char* id : {"a", "b", "c", "d"}) {
        // The tasks are let go because this test looks at the pool and the stage count, not at the
        // stages themselves.
        Request(id, "plane_pipit").Forget();
    }
    Frame();
    EXPECT_EQ(render->Pool()->InUseCount(), 4u);
    render->ReleaseRenderer("d");
    render->ReleaseRenderer("nothing");  // no stage: nothing happens
    Frame();
    EXPECT_EQ(render->Pool()->AvailableCount(), 1u);
    EXPECT_EQ(render->StageCount(), 3u);
}

// Both callers share one failed build, so the error has to reach each of them through Result().
// The id must not stay marked as building, or the third request would join a build that never
// ends.
TEST_F(UIObjectRenderTest, AFailedLoadFailsEverySharerAndFreesTheId) {
    auto first = Request("loot_box", "plane_kite");
    auto second = Request("loot_box", "plane_kite");
    assets.Complete("plane_kite");  // no such asset
    Frame();
    Frame();
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_THROW(first.Result(), std::runtime_error);
    EXPECT_THROW(second.Result(), std::runtime_error);
    auto again = Request("loot_box", "plane_pipit");
    assets.Complete("plane_pipit");
    Frame();
    EXPECT_NE(again.Result(), nullptr);
}

}  // namespace
