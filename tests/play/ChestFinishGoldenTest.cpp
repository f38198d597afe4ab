// The chests, the drone, the raider, a mover's rail, the finish and the collectibles as the renderer
// draws them (offscreen GL) from the chase camera, compared with a committed image.
#include "tests/game/Game/InteractableSystem/InteractableTestSupport.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/Support/RangeEnvironment.h"
#include "tests/play/ShippedStage.h"

#include "content/prefabs/FinishPrefabs.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "game/Scripts/Game/InteractableSystem/Enemy.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;

class ChestFinishGolden : public playtest::ShippedStage {
protected:
    // The copy is positioned before it is activated, so whatever runs on activation already sees
    // its final place. Anything interactable is also collected for the controller. The key must
    // name an existing prefab, as the result is used unchecked.
    engine::GameObject& Place(const std::string& key, Vector3 at) {
        auto* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.GetTransform().SetPosition(at);
        copy.SetActive(true);
        if (auto* object = copy.GetComponent<fendrel::Interactable>()) {
            objects.push_back(object);
        }
        return copy;
    }
    // The component has to be present; the pointer is dereferenced without a test.
    template <class T>
    T& Get(engine::GameObject& go) {
        return *go.GetComponent<T>();
    }

    fendreltest::RecordingHaptics haptics;
    fendreltest::RecordingDamageText damageText;
    fendreltest::RecordingVfx vfx;
    fendreltest::TableStats stats;
    fendreltest::RangeEnvironment environment{{15, 135}};  // the second mission's
    fendreltest::MemorySaveLoadService save;
    // Plain pointers in order of placement; the scene owns the objects.
    std::vector<fendrel::Interactable*> objects;
};

TEST_F(ChestFinishGolden, ChestsDroneRaiderFinishAndCollectiblesFromTheChaseCamera) {
    Open(360, 640);
    if (IsSkipped()) {
        return;
    }
    Camera(Vector3(0, 9, -22), Quaternion::Euler(18, 0, 0), 58);
    Sea(Vector3(0, -8, 100));
    // Set before the controllers receive the table, so that they never see it without a power
    // value.
    stats.values[fendrel::StatId::Power] = 10;

    Place("tmpl_chest_capacity", {-6.5f, 0, 12});
    engine::GameObject& hit = Place("tmpl_chest_capacity", {-2.2f, 0, 12});
    Place("tmpl_chest_coin", {2.5f, 0, 12});
    engine::GameObject& drone = Place("tmpl_drone", {6.5f, 1.2f, 14});
    Place("tmpl_mover_rail", {6.5f, 1.2f, 14});

    // The finish: the zone, a wall of 4 rows of 5 and the gate behind it.
    Place("tmpl_finish_zone", {0, 0, 44});
    // Built here by code with four rows, where the other pieces are loaded by key.
    engine::Prefab wallPrefab("wall", [](engine::BuildContext& ctx, engine::GameObject& root) {
        content::BuildFinishWall(ctx, root, 4, 1.0f);
    });
    engine::GameObject& wall = wallPrefab.InstantiateWithoutInjection();
    wall.GetTransform().SetPosition({0, 1.9f, 52});
    wall.SetActive(true);
    auto& controller = *wall.GetComponent<fendrel::FinishBlockController>();
    // The wall did not go through Place, and its blocks are separate targets, so they are added to
    // the list one by one.
    for (fendrel::FinishBlock* block : controller.Blocks()) {
        objects.push_back(block);
    }
    // This comes to 86: the wall begins at 52, the four rows take 24, and the gate stands 10
    // beyond them.
    Place("tmpl_finish_gate", {0, 0, 52 + 6 * 4 + 10});

    engine::GameObject& level = engine::GameObject::Create("Level");
    auto& interactables = level.AddComponent<fendrel::InteractableController>();
    interactables.SetInteractables(objects);
    interactables.Initialize(&stats, &damageText, nullptr, &vfx, &environment, nullptr, &haptics);
    // The mission has to be in the save before the finish controller is given it on the next line.
    save.PersistentData().ProgressData.Mission = 2;
    controller.Initialize(&environment, &save);

    // These hits follow the initialisation, because a damaged target reports to the services it
    // was given there.
    Get<fendrel::Interactable>(hit).TakeDamage({nullptr, 150, Vector3(-2.2f, 2, 11)});
    Get<fendrel::Interactable>(drone).TakeDamage({nullptr, 12, Vector3(6.5f, 1.2f, 13)});
    controller.Blocks()[2]->TakeDamage({nullptr, 3.2f, Vector3(0, 1.9f, 50)});

    engine::GameObject& raider = Place("tmpl_raider", {0.5f, -2.5f, 10});
    auto& enemy = Get<fendrel::Enemy>(raider);
    // The raider is initialised separately, after the controller has received its list, and gets
    // the stats alone; the other services are null.
    enemy.Initialize(nullptr, nullptr, &stats, nullptr, nullptr, nullptr);
    enemy.TakeDamage({nullptr, 60, Vector3(0.5f, -2.5f, 10)});

    // The collectibles bursting out between the chests.
    Place("tmpl_coin", {-1.0f, 3.2f, 8});
    Place("tmpl_coin", {0.2f, 3.8f, 8});
    Place("tmpl_gem", {1.4f, 3.3f, 8});
    Place("tmpl_piece_s", {-3.2f, 3.6f, 9});
    Place("tmpl_piece_m", {-2.2f, 4.2f, 9});
    Place("tmpl_piece_l", {-4.4f, 4.0f, 9});

    EXPECT_TRUE(rendertest::MatchesGolden(Draw(30), "chests_finish"));  // the punches have settled
}

}  // namespace
