// A skill's look on an aircraft model, drawn by the GL renderer and compared with a committed image:
// two Pipits carrying one skill's group, shown at level 1 (left) and level 3 (right). The shipped
// models have no skill looks yet, so the group is made here.
#include "content/ContentLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/Game/SkillSystem/SkillView.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

// Level L: a pod under each wing tip, longer and warmer with the level.
engine::GameObject& LevelLook(engine::GameObject& model, int level) {
    // Made once and shared by both aircraft. The array is indexed by level - 1, so the level must
    // be 1 to 3.
    static const std::shared_ptr<engine::Material> colours[3] = {
        engine::Material::Create(engine::ShaderKind::Lit, "look1", engine::Color(1.0f, 0.82f, 0.25f)),
        engine::Material::Create(engine::ShaderKind::Lit, "look2", engine::Color(1.0f, 0.54f, 0.24f)),
        engine::Material::Create(engine::ShaderKind::Lit, "look3", engine::Color(0.89f, 0.23f, 0.23f))};
    // Created inactive, so no look is visible until the SkillView switches one on.
    engine::GameObject& look =
        engine::GameObject::Create("Level" + std::to_string(level), &model.GetTransform(), false);
    // Gives 1.0, 1.4 and 1.8 for levels 1, 2 and 3.
    const float length = 0.6f + 0.4f * static_cast<float>(level);
    // The sign mirrors the pod across the model, to x = -1.6 and x = 1.6.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& pod = engine::GameObject::Create("Pod", &look.GetTransform());
        pod.GetTransform().SetLocalPosition(Vector3(side * 1.6f, -0.25f, 0.1f));
        auto& renderer = pod.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(engine::Primitives::Box(Vector3(0.3f, 0.3f, length)));
        renderer.SetSharedMaterial(colours[level - 1]);
    }
    return look;
}

TEST(SkillLookGolden, APipitShowsItsSkillAtLevelOneAndAtLevelThree) {
    // Declared before the engine, so the engine is destroyed while the window still exists.
    rendertest::GlWindow window;
    std::string error;
    if (!window.Open(error, 384, 192)) {
        GTEST_SKIP() << "no GL here: " << error;
    }
    engine::Engine engine;
    ASSERT_TRUE(window.UseOn(engine, error)) << error;
    content::RegisterAll();
    engine::Assets& assets = engine.Service<engine::Assets>();
    assets.Open(fendreltest::kShippedContent.string());
    const auto* tailwind = assets.Load<fendrel::SkillSettings>("skill_tailwind");

    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(engine::Color(0.18f, 0.61f, 0.86f));
    camera.SetFieldOfView(30.0f);
    cameraObject.GetTransform().SetPositionAndRotation(Vector3(0, 5.5f, -11.0f), Quaternion::Euler(26, 0, 0));
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
    sun.AddComponent<engine::Light>();

    // Both aircraft get the same group of three looks and differ in the level shown, so the
    // picture also tells whether the other levels stay hidden.
    for (int level : {1, 3}) {
        engine::GameObject& pipit =
            assets.Load<engine::Prefab>("tmpl_plane_pipit")->InstantiateWithoutInjection();
        // Level 1 goes to x = -2.6 and level 3 to x = 2.6, the left and right halves of the
        // picture.
        pipit.GetTransform().SetPosition(Vector3(level == 1 ? -2.6f : 2.6f, 0, 0));
        pipit.SetActive(true);
        auto& view = pipit.AddComponent<fendrel::SkillView>();
        std::vector<engine::Ref<engine::GameObject>> looks;
        // Added in the order 1, 2, 3, so that a level matches its place in the list.
        for (int l = 1; l <= 3; ++l) {
            looks.emplace_back(&LevelLook(pipit, l));
        }
        // The group must be filled before Initialize, and ShowSkill comes last, once the view
        // knows its groups. The id given to ShowSkill is the one `tailwind` was loaded by.
        view.GroupAt(fendrel::SkillView::Group::GreedyWings).Set(tailwind, std::move(looks));
        view.Initialize();
        view.ShowSkill("skill_tailwind", level);
    }
    // Thirty steps of 1/60 s make 0.5 s, twice the pop-in, so the pods are at full size when the
    // screen is read.
    for (int i = 0; i < 30; ++i) {  // the 0.25 s pop-in ends
        engine.Frame(1.0f / 60.0f);
    }
    engine::Image image;
    // An assertion rather than an expectation, because without a picture the comparison below
    // would have nothing to say.
    ASSERT_TRUE(engine.Service<engine::RenderSystem>().ReadScreen(image));
    EXPECT_TRUE(rendertest::MatchesGolden(image, "skill_look_pipit", 8, 40));
}

}  // namespace
