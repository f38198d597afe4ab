// The two pick-ups as the renderer draws them (offscreen GL), seen from 30 degrees off their own
// facing: each has turned to face the camera, so the coin shows its full disc in the white ring and
// the gem its two cones. Also the load-time rule that keeps the templates collectable.
#include "tests/play/ShippedStage.h"

#include "content/prefabs/PickUpPrefabs.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/physics/SphereCollider.h"
#include "game/Scripts/Game/PickUpSystem/PickUps/ItemPickUp.h"
#include "game/Scripts/Game/PickUpSystem/PickUps/ResourcePickUp.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"
#include "game/Scripts/Utilities/VFX/VfxBase.h"
#include "tests/game/Support/FollowingCameraStub.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::Quaternion;
using engine::Vector3;

// Stands in for the game's following camera and answers with whatever camera the test assigns. The
// pointer is null until then, so it has to be set before any frame is drawn.
class MainCameraOnly final : public content_test::FollowingCameraStub {
public:
    engine::Camera* camera = nullptr;
    engine::Camera* MainCamera() const override { return camera; }
};

class PickUpGolden : public playtest::ShippedStage {
protected:
    // Puts a shipped template into the scene without the game's container. The key must name a
    // prefab with a PickUp on its root, as the component is used without a check.
    fendrel::PickUp& Place(const char* key, Vector3 at) {
        auto* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.GetTransform().SetPosition(at);
        auto& pickUp = *copy.GetComponent<fendrel::PickUp>();
        // Takes the place of injection. Only the following camera is real, since turning to face
        // it is the behaviour under test; the other services are null.
        pickUp.Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, &following, nullptr, nullptr);
        // Activated last, so the pick-up already has its camera and its position when it begins to
        // run.
        copy.SetActive(true);
        return pickUp;
    }
    MainCameraOnly following;
};

TEST_F(PickUpGolden, BothPickUpsTurnToACamera30DegreesOffTheirFacing) {
    Open(360, 640);
    // A skip raised inside Open returns from Open only, so the test has to leave by itself.
    if (IsSkipped()) {
        return;
    }
    // The camera stands 30 degrees round from the pick-ups' own forward axis, looking at them.
    const Quaternion turn = Quaternion::Euler(0, -30, 0);
    // Turning (0, 0, -16) by -30 degrees about the vertical axis gives about (8, 0, -13.9). With
    // the same turn as its rotation, the camera looks at the origin, midway between the two
    // pick-ups.
    following.camera = &Camera(turn * Vector3(0, 0, -16), turn, 58);
    Sea(Vector3(0, -8, 0));
    fendrel::PickUp& coin = Place("tmpl_pickup_coin", {-2.0f, 2.2f, 0});
    fendrel::PickUp& gem = Place("tmpl_pickup_objective", {2.0f, -2.2f, 0});
    EXPECT_NE(dynamic_cast<fendrel::ResourcePickUp*>(&coin), nullptr);
    auto* objective = dynamic_cast<fendrel::ItemPickUp*>(&gem);
    // Fatal, unlike the coin's check above, because the next line uses the pointer.
    ASSERT_NE(objective, nullptr);
    EXPECT_TRUE(objective->IsObjective());

    // Drawing comes before the check on the facing, because the pick-ups turn while frames run.
    EXPECT_TRUE(rendertest::MatchesGolden(Draw(3), "pickups"));
    const Vector3 toCamera =
        (following.camera->GetTransform().Position() - coin.GetTransform().Position()).Normalized();
    // For unit vectors the dot product is the cosine of the angle, so this allows about 0.8
    // degrees. It also tells facing the camera's position from merely facing against its view
    // direction: the coin is off centre, and the latter would give only about 0.987.
    EXPECT_NEAR(Vector3::Dot(coin.GetTransform().Forward(), toCamera), 1.0f, 1e-4f);
}

TEST(PickUpTemplates, TheShippedOnesHoldTheirItemSoundAndEffect) {
    engine::Engine engine;
    content::RegisterAll();
    engine::Assets& assets = engine.Service<engine::Assets>();
    assets.Open(playtest::kShippedContent.string());
    // Reads the template itself, without making a copy, so the values are those the content was
    // built with.
    const auto* coin =
        assets.Load<engine::Prefab>("tmpl_pickup_coin")->Template().GetComponent<fendrel::ResourcePickUp>();
    ASSERT_NE(coin, nullptr);
    // Compares pointers, so the template must hold the very item the catalogue returns, not
    // another with equal values.
    EXPECT_EQ(coin->GetInventoryItem(), assets.Load<fendrel::InventoryItem>("item_coin"));
    EXPECT_EQ(coin->PickUpSfx(), assets.Load<fendrel::SfxSettings>("sfx_pickup"));
    EXPECT_EQ(coin->VfxReference().RuntimeKey(), "vfx_pickup_coin");
    EXPECT_EQ(coin->GetGameObject().Layer(), 13);
    const auto* burst = assets.Load<engine::Prefab>("vfx_pickup_coin");
    ASSERT_NE(burst, nullptr);
    EXPECT_NE(burst->Template().GetComponent<fendrel::VfxBase>(), nullptr);
}

// A pick-up template under the shipped key, on the environment's layer, naming an effect that does
// not exist, in content whose coin item has no inventory slot.
void BuildBrokenPickUp(engine::BuildContext& ctx, engine::GameObject& root) {
    root.SetLayer(10);
    // A proper trigger, so that the layer is the only thing wrong with the root.
    ctx.Add<engine::SphereCollider>(root).SetIsTrigger(true);
    ctx.Add<fendrel::ResourcePickUp>(root).SetVfxReference(engine::AssetReference("vfx_nothing"));
}

TEST(PickUpTemplates, AreRefusedAtLoadWithoutASlotOffTheirLayerOrWithoutTheirEffect) {
    engine::Engine engine;
    content::RegisterAll();
    engine::PrefabRegistry::Register("broken_pickup", &BuildBrokenPickUp);
    fendreltest::TempFolder folder;
    // The item is valid apart from having no slot. Both streams are temporaries that close at the
    // end of their statements, before the catalogue reads the files.
    std::ofstream(folder.Path() / "items.json")
        << R"({"item_coin": {"$type": "InventoryItem", "_id": "coin"}})";
    std::ofstream(folder.Path() / "manifest.json") << R"({"settings": {"item_coin": "items.json#item_coin"},
        "prefabs": {"tmpl_pickup_coin": "broken_pickup"}})";
    const engine::Catalogue catalogue = engine::Catalogue::Open(folder.Path().string());
    const engine::ValidationReport report = engine::ContentValidator(catalogue).ValidateAll();
    // Removed before the checks, because the registry is static and would carry the name into
    // later tests. The report is already complete by then.
    engine::PrefabRegistry::Unregister("broken_pickup");
    using ::testing::HasSubstr;
    EXPECT_THAT(report.ToString(),
                HasSubstr("'tmpl_pickup_coin': _inventoryItem: has a slot in the main inventory"));
    EXPECT_THAT(
        report.ToString(),
        HasSubstr("'tmpl_pickup_coin': layer: its root is a trigger on layer 13 (it is one on layer 10)"));
    EXPECT_THAT(report.ToString(), HasSubstr("'tmpl_pickup_coin': _vfxReference: names an effect template "
                                             "('vfx_nothing' is not in the catalogue)"));
    // Exactly three: one problem must not hide the others, and nothing else in this small content
    // may be reported. On failure the whole report is printed.
    EXPECT_EQ(report.problems.size(), 3u) << report.ToString();
}

}  // namespace
