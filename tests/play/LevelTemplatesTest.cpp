// The shipped templates of the chests, drones, mover rail, finish, battle, collectibles and raider:
// what a level composes from them, and the settings they read.
#include "content/ContentLibrary.h"
#include "content/prefabs/FinishPrefabs.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/physics/Collider.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/AircraftSystem/AircraftControlSettings.h"
#include "game/Scripts/Game/InteractableSystem/ChestPiece.h"
#include "game/Scripts/Game/InteractableSystem/ChestView.h"
#include "game/Scripts/Game/InteractableSystem/Enemy.h"
#include "game/Scripts/Game/InteractableSystem/EnemySettings.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/FinishSettings.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/BattleGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CapacityChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CoinChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/Drone.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/ResourceItem.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads the shipped level templates by key and checks the data a level relies on: component
// counts, layers, tuning numbers and the settings assets behind them. The fixture opens the
// shipped content for each test, and its two helpers fetch a prefab's template or one component on
// it. No level is initialised and no frame is run, so the values read are those the templates
// carry before any setup. The finish wall is the exception to loading by key, being built in its
// test from a row count and a multiplier.
class LevelTemplates : public ::testing::Test {
protected:
    // Members are initialised before this body runs, in declaration order, so the engine has to
    // stay declared above the reference taken from it. Prefab builders are registered first, then
    // the content folder is opened, before any test loads a key.
    LevelTemplates() {
        content::RegisterAll();
        assets.Open(fendreltest::kShippedContent.string());
    }
    // Hands out the prefab's own template rather than an instance, so tests should only read from
    // it.
    engine::GameObject& Template(const std::string& key) {
        return assets.Load<engine::Prefab>(key)->Template();
    }
    template <class T>
    T& Component(const std::string& key) {
        T* component = Template(key).GetComponent<T>();
        EXPECT_NE(component, nullptr) << key;
        return *component;
    }

    engine::Engine engine;
    engine::Assets& assets = engine.Service<engine::Assets>();
};

TEST_F(LevelTemplates, TheCapacityChestHasThreeGradesOfSixAndAPieceTemplateEach) {
    auto& chest = Component<fendrel::CapacityChest>("tmpl_chest_capacity");
    ASSERT_NE(chest.View(), nullptr);
    EXPECT_EQ(chest.View()->GradeCount(), 3);
    // Grades are numbered from 1, so the loop runs 1 to 3 inclusive, while the piece list below is
    // indexed from 0.
    for (int grade = 1; grade <= 3; ++grade) {
        EXPECT_EQ(chest.View()->Grade(grade)->size(), 6u) << grade;
    }
    // The size is asserted, not just expected, because indexing element 2 is only valid with three
    // pieces. Index 0 is the small key and index 2 the large one, which pins the order of the
    // list.
    ASSERT_EQ(chest.ChestPieces().size(), 3u);
    EXPECT_EQ(chest.ChestPieces()[0].RuntimeKey(), "tmpl_piece_s");
    EXPECT_EQ(chest.ChestPieces()[2].RuntimeKey(), "tmpl_piece_l");
    EXPECT_FALSE(chest.GetCollider()->Enabled());  // hittable once the level sets it up
    EXPECT_EQ(chest.GetGameObject().Layer(), fendrel::LayerNames::InteractableLayer);
    auto& coins = Component<fendrel::CoinChest>("tmpl_chest_coin");
    EXPECT_EQ(coins.CoinsAmount(), 5);
    EXPECT_EQ(coins.Cost(), 5);
}

TEST_F(LevelTemplates, TheThreeDronesDifferInBarrelsAndPace) {
    // One row per drone template. Only the barrel count and the fire time vary; speed and range
    // are compared with the same numbers for all three.
    struct Case {
        const char* key;
        size_t barrels;
        float fireTime;
    };
    for (const Case& c :
         {Case{"tmpl_drone", 1, 1.6f}, Case{"tmpl_drone2", 2, 1.6f}, Case{"tmpl_drone_f", 1, 1.0f}}) {
        auto& drone = Component<fendrel::Drone>(c.key);
        EXPECT_EQ(drone.Barrels().size(), c.barrels) << c.key;
        EXPECT_FLOAT_EQ(drone.FireTime(), c.fireTime) << c.key;
        EXPECT_FLOAT_EQ(drone.Speed(), 40) << c.key;
        EXPECT_FLOAT_EQ(drone.Range(), 55) << c.key;
        for (const engine::Transform* barrel : drone.Barrels()) {
            // For a unit forward vector, z below -0.9 means the barrel points within about 26
            // degrees of straight back along the track, so a slight tilt still passes but a
            // sideways barrel does not.
            EXPECT_LT(barrel->Forward().z, -0.9f) << c.key;  // toward the aircraft
        }
    }
    EXPECT_GT(Template("tmpl_mover_rail").GetTransform().ChildCount(), 1u);
}

TEST_F(LevelTemplates, TheFinishBlocksShowThreeRanksAndTheWallSizesFromTheMissionsRange) {
    auto& block = Component<fendrel::FinishBlock>("tmpl_finish_block");
    EXPECT_EQ(block.GetGameObject().Layer(), fendrel::LayerNames::InteractableLayer);
    EXPECT_EQ(block.GetTransform().GetChild(0).ChildCount(), 4u);  // three ranks and the label
    EXPECT_NE(Template("tmpl_finish_gate").GetComponent<fendrel::FinishGate>(), nullptr);
    EXPECT_NE(Template("tmpl_finish_zone").GetComponent<fendrel::FinishZoneTrigger>(), nullptr);

    // An unregistered prefab made on the spot, so the wall's row count and multiplier are chosen
    // here instead of coming from a level layout. The 4 comes back as Rows() and the 1.5 as
    // Multiplier().
    engine::Prefab wall("wall", [](engine::BuildContext& ctx, engine::GameObject& root) {
        content::BuildFinishWall(ctx, root, 4, 1.5f);
    });
    auto* controller = wall.Template().GetComponent<fendrel::FinishBlockController>();
    ASSERT_NE(controller, nullptr);
    // Four rows of five columns give 4 × 5 = 20 blocks.
    EXPECT_EQ(controller->Blocks().size(), 20u);
    EXPECT_EQ(controller->Columns(), 5);
    EXPECT_EQ(controller->Rows(), 4);
    EXPECT_FLOAT_EQ(controller->Multiplier(), 1.5f);
    // Blocks are stored row by row, so index 6 is row 6 / 5 = 1 and column 6 % 5 = 1: the second
    // block of the second row. Checking a block off both edges catches swapped rows and columns.
    EXPECT_FLOAT_EQ(controller->Blocks()[6]->GetTransform().LocalPosition().x, -4);
    EXPECT_FLOAT_EQ(controller->Blocks()[6]->GetTransform().LocalPosition().z, 6);
}

TEST_F(LevelTemplates, TheFinishRangesAreTheEightMissionsInOrder) {
    const auto* finish = assets.Load<fendrel::FinishSettings>("finish_main");
    ASSERT_NE(finish, nullptr);
    // Missions are counted from 1 here. The first, a middle and the last key are sampled, then a
    // number past the end.
    EXPECT_EQ(finish->GetRange(1), engine::Vector2(15, 110));
    EXPECT_EQ(finish->GetRange(5), engine::Vector2(25, 200));
    EXPECT_EQ(finish->GetRange(8), engine::Vector2(30, 300));
    EXPECT_EQ(finish->GetRange(12), engine::Vector2(30, 300));  // the last key serves the rest
}

TEST_F(LevelTemplates, CollectiblesArePickableAndOutsideEveryBulletsMask) {
    // As a bit mask this is 32768 + 2048 + 1024, so bits 15, 11 and 10 are set. The finish zone
    // test repeats the constant, and the two must be changed together.
    constexpr int32_t kBulletMask = 35840;
    for (const char* key : {"tmpl_coin", "tmpl_gem", "tmpl_piece_s", "tmpl_piece_m", "tmpl_piece_l"}) {
        engine::GameObject& root = Template(key);
        EXPECT_EQ(root.Layer(), fendrel::LayerNames::PickableLayer) << key;
        // Shifting 1 by the layer index gives that layer's single bit; a zero result means the
        // layer is none of those in the mask.
        EXPECT_EQ((1 << root.Layer()) & kBulletMask, 0) << key;
        EXPECT_NE(root.GetComponent<fendrel::Collectible>(), nullptr) << key;
        EXPECT_TRUE(root.GetComponent<engine::Collider>()->IsTrigger()) << key;
    }
    EXPECT_FALSE(Component<fendrel::ResourceItem>("tmpl_coin").IsGem());
    EXPECT_TRUE(Component<fendrel::ResourceItem>("tmpl_gem").IsGem());
}

TEST_F(LevelTemplates, TheFinishZoneLetsTheBulletsThroughToTheWallAndTheWallStopsThem) {
    constexpr int32_t kBulletMask = 35840;
    engine::GameObject& zone = Template("tmpl_finish_zone");
    EXPECT_EQ((1 << zone.Layer()) & kBulletMask, 0);
    // The opposite condition to the zone's: the block's layer bit has to be in the mask, or
    // bullets would pass the wall as they pass the zone.
    EXPECT_NE((1 << Template("tmpl_finish_block").Layer()) & kBulletMask, 0);
    EXPECT_TRUE(zone.GetComponent<engine::Collider>()->IsTrigger());
    EXPECT_NE(zone.GetComponent<fendrel::FinishZoneTrigger>(), nullptr);
}

TEST_F(LevelTemplates, TheRaiderIsTheOneEnemyWithItsFieldsAndTheEnemysTurbulence) {
    const auto* enemies = assets.Load<fendrel::EnemySettings>("enemies_main");
    ASSERT_NE(enemies, nullptr);
    ASSERT_EQ(enemies->References().size(), 1u);
    // The list holds a single reference, yet 3 is asked for, so the lookup has to fall back to the
    // raider instead of needing an entry for each number.
    EXPECT_EQ(enemies->GetEnemyReference(3).RuntimeKey(), "tmpl_raider");
    auto& raider = Component<fendrel::Enemy>("tmpl_raider");
    EXPECT_EQ(raider.GetGameObject().Layer(), fendrel::LayerNames::UnitLayer);
    EXPECT_FLOAT_EQ(raider.GetTuning().xLimit, 8);
    EXPECT_FLOAT_EQ(raider.GetTuning().forwardMoveSpeed, 13);
    EXPECT_FLOAT_EQ(raider.GetTuning().horizontalMoveSpeed, 12);
    EXPECT_FLOAT_EQ(raider.GetTuning().updatePositionTime, 2);
    EXPECT_FLOAT_EQ(raider.GetTuning().startMoveDuration, 1.5f);
    EXPECT_EQ(raider.ExplosionVfx().RuntimeKey(), "vfx_explosion");
    ASSERT_NE(raider.Settings(), nullptr);
    // Compares addresses, not contents: the raider must point at the very object the asset key
    // loads, so a separate copy with equal numbers would fail.
    EXPECT_EQ(raider.Settings(), assets.Load<fendrel::AircraftControlSettings>("ctrl_enemy"));
    EXPECT_FLOAT_EQ(raider.Settings()->TurbulencePositionStrength(), 0.8f);
    EXPECT_FLOAT_EQ(raider.Settings()->TurbulenceRotationStrength(), 8);
    EXPECT_FLOAT_EQ(raider.Settings()->TurbulenceFrequency(), 0.7f);

    auto& gate = Component<fendrel::BattleGate>("tmpl_battle_gate");
    ASSERT_NE(gate.EndPoint(), nullptr);
    // A local position, so the 280 is measured from the end point's parent and does not depend on
    // where a level puts the gate.
    EXPECT_FLOAT_EQ(gate.EndPoint()->LocalPosition().z, 280);
    EXPECT_EQ(gate.EnemyCoinsDrop(), 2);
    EXPECT_EQ(gate.EnemyCoinsCost(), 2);
}

}  // namespace
