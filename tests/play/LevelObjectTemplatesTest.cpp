// The shipped level-object templates set up as a level sets them up (headless): the weapon gate's
// stands and trigger, the upgrade platform's formation, bar and label, and the effects the gates
// and the platform name, which must exist and be pooled where the pool list says.
#include "tests/game/Game/InteractableSystem/InteractableTestSupport.h"

#include "content/ContentLibrary.h"
#include "content/prefabs/LevelObjectPrefabs.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponPlatform.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponUpgradePlatform.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"
#include "game/Scripts/Utilities/SceneBehaviours/IdleTweenAnimation.h"
#include "tests/support/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::Vector3;

class LevelObjectTemplates : public fendreltest::LevelFixture {
protected:
    LevelObjectTemplates() {
        content::RegisterAll();
        assets.Open(fendreltest::kShippedContent.string());
    }
    engine::GameObject& Make(const char* key) {
        engine::GameObject& copy = assets.Load<engine::Prefab>(key)->InstantiateWithoutInjection();
        copy.SetActive(true);
        return copy;
    }
    std::vector<fendrel::WeaponPlatform*> Stands(engine::GameObject& root) {
        std::vector<fendrel::WeaponPlatform*> stands;
        root.GetComponentsInChildren<fendrel::WeaponPlatform>(stands, true);
        return stands;
    }
    // One load after the other, each taken up in the frame after it ends.
    void Deliver(int loads) {
        for (int i = 0; i < loads; ++i) {
            weaponSpawner.Deliver();
            engine.Frame(0.02f);
        }
    }
    engine::Assets& assets = engine.Service<engine::Assets>();
};

TEST_F(LevelObjectTemplates, TheWeaponGateFillsItsThreeStandsOnceTheLevelSetsItUp) {
    engine::GameObject& root = Make("tmpl_gate_weapon");
    auto& gate = *root.GetComponent<fendrel::WeaponGate>();
    ASSERT_NE(gate.GetCollider(), nullptr);
    EXPECT_EQ(root.Layer(), fendrel::LayerNames::InteractableLayer);
    EXPECT_FALSE(gate.GetCollider()->Enabled());  // not hittable before the level starts
    const std::vector<fendrel::WeaponPlatform*> stands = Stands(root);
    ASSERT_EQ(stands.size(), 3u);
    for (size_t i = 0; i < stands.size(); ++i) {
        EXPECT_EQ(gate.GetWeaponPoint(static_cast<int>(i)), stands[i]);
        EXPECT_FLOAT_EQ(stands[i]->GetTransform().LocalPosition().x, -2.0f + 2.0f * static_cast<float>(i));
    }

    stats.values[fendrel::StatId::Capacity] = 4;
    InitializeLevel({&gate}, true);
    Deliver(4);
    EXPECT_TRUE(gate.GetCollider()->Enabled());
    ASSERT_EQ(gate.Weapons().size(), 4u);
    EXPECT_EQ(gate.Weapons()[3]->GetTransform().Parent(), &stands[0]->GetTransform());
    // Its idle loop runs on the arch, not on the stands the weapons fly to.
    auto* idle = root.GetComponentInChildren<fendrel::IdleTweenAnimation>();
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->IsPlaying());
    EXPECT_EQ(idle->GetTransform().Parent(), &root.GetTransform());
}

TEST_F(LevelObjectTemplates, ThePlatformLaysItsStandsOutByTheShippedFormation) {
    engine::GameObject& root = Make("tmpl_platform_upgrade");
    root.GetTransform().SetPosition({0, 0, 50});
    auto& platform = *root.GetComponent<fendrel::WeaponUpgradePlatform>();
    ASSERT_NE(platform.GetCollider(), nullptr);
    EXPECT_FALSE(platform.GetCollider()->Enabled());
    ASSERT_EQ(Stands(root).size(), 6u);
    // formation_platform6: three weapons stand at (-3, 0, 0), (0, 0, 1) and (3, 0, 0), one up.
    const std::vector<Vector3> three = platform.GetPositions(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[1], Vector3(0, 0, 1));

    stats.values[fendrel::StatId::Power] = 2;
    stats.values[fendrel::StatId::Capacity] = 3;
    InitializeLevel({&platform}, true);
    Deliver(3);
    Seconds(1.0f);
    std::vector<fendrel::WeaponPlatform*> shown;
    for (fendrel::WeaponPlatform* stand : Stands(root)) {
        if (stand->GetGameObject().ActiveSelf()) {
            shown.push_back(stand);
        }
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1]->GetTransform().LocalPosition(), Vector3(0, 1, 1));
    EXPECT_EQ(platform.Weapons().size(), 3u);

    // prog_platform at level 2 is 20 × Power: 30 of 40 fills three quarters of the bar.
    platform.TakeDamage({nullptr, 30, Vector3(0, 1, 48)});
    Seconds(0.2f);
    auto* bar = root.GetComponentInChildren<fendrel::ProgressBarDisplay>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->CurrentProgress(), 0.75f);
    platform.TakeDamage({nullptr, 10, Vector3(0, 1, 48)});
    std::vector<engine::TextMesh*> texts;
    root.GetComponentsInChildren<engine::TextMesh>(texts, true);
    const bool showsLevelTwo =
        std::any_of(texts.begin(), texts.end(), [](engine::TextMesh* t) { return t->Text() == "2"; });
    EXPECT_TRUE(showsLevelTwo);
    Deliver(3);  // the rebuild, one level up
    for (fendrel::Weapon* weapon : platform.Weapons()) {
        EXPECT_EQ(weapon->WeaponLevel(), 2);
    }
    ASSERT_FALSE(vfx.spawned.empty());
    EXPECT_EQ(vfx.spawned.back().first, "vfx_upgrade");
    EXPECT_EQ(vfx.spawned.back().second, Vector3(0, 1, 50));  // at the centre, one above the dais
}

TEST_F(LevelObjectTemplates, EveryEffectTheLevelObjectsNameExistsAndThePickUpsArePooled) {
    const auto* pooling = assets.Load<fendrel::PoolingSettings>("pooling_main");
    ASSERT_NE(pooling, nullptr);
    auto pooled = [&](const std::string& key) {
        for (const auto& entry : pooling->PoolsSettings()) {
            if (entry.OriginalPrefab().RuntimeKey() == key) {
                return entry.InitialAmount();
            }
        }
        return 0;
    };
    for (fendrel::StatId stat : {fendrel::StatId::Damage, fendrel::StatId::FireRate, fendrel::StatId::Range,
                                 fendrel::StatId::Income}) {
        const std::string key = content::PickUpVfxKey(stat);
        EXPECT_NE(assets.Load<engine::Prefab>(key), nullptr) << key;
        EXPECT_EQ(pooled(key), 2) << key;
    }
    EXPECT_EQ(pooled("vfx_brick"), 15);
    for (const char* key : {"vfx_brick", "vfx_upgrade", "vfx_equip"}) {
        EXPECT_NE(assets.Load<engine::Prefab>(key), nullptr) << key;
    }

    // A stat gate plays its own stat's effect on the aircraft it gives the bonus to.
    engine::GameObject& root = Make("tmpl_gate_stat_r");
    auto& gate = *root.GetComponent<fendrel::StatGate>();
    InitializeLevel({&gate});
    fendreltest::RecordingInteractor aircraft;
    gate.Interact(aircraft);
    ASSERT_EQ(vfx.spawned.size(), 1u);
    EXPECT_EQ(vfx.spawned[0].first, "vfx_pickup_range");
}

}  // namespace
