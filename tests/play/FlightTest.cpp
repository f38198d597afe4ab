// The flight in the real game: a fresh save takes off after the intro, a drag slides the aircraft
// to the edge of the track and leans it, a returning player waits on the ground, and reloading the
// "Game" scene leaves nothing listening from the old one.
#include "tests/play/PlaySupport.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"
#include "game/Scripts/Game/AircraftSystem/IAircraftInitializer.h"
#include "game/Scripts/Game/Cameras/CameraStart.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Game/WeaponSystem/WeaponViewContainer.h"
#include "game/Scripts/Infrastructure/GameHandler/States/GameplayState.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/AssetManagement/IAssetManager.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace playtest;

namespace {

// Depth-first search that tries the node itself before its children and returns the first match,
// or null when the subtree has none.
template <class T>
T* FindInChildren(engine::Transform& node) {
    if (auto* found = node.GetGameObject().GetComponent<T>()) {
        return found;
    }
    for (engine::Transform* child : node.Children()) {
        if (T* found = FindInChildren<T>(*child)) {
            return found;
        }
    }
    return nullptr;
}

// Searches the "Game" scene only, root by root, and yields null while that scene isn't loaded. The
// pointer belongs to the scene, so look it up again after a reload.
template <class T>
T* FindInGame(GameRun& run) {
    engine::Scene* scene = run.Engine().FindScene("Game");
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        if (T* found = FindInChildren<T>(root->GetTransform())) {
            return found;
        }
    }
    return nullptr;
}

// Plays a short first run whose only result is a save with the intro marked as passed. The run is
// destroyed on return, before the caller starts its own on the same folder. A failed ASSERT_
// leaves only this helper; the calling test carries on.
void PassTheIntroTutorial(const TempFolder& save) {
    GameRun first(save.Path());
    ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
    auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
    saveLoad.PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
        fendrel::TutorialsManager::GameplayIntroTutorialId);
    saveLoad.Save();
}

TEST(Flight, AFreshSaveTakesOffAfterTheIntroWithTheEquippedModel) {
    TempFolder save("takeoff");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }));
    fendrel::Player* player = FindInGame<fendrel::Player>(run);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return player->CurrentAircraft() != nullptr; }, 30));
    // The model hangs under the player, so moving the player carries the aircraft along.
    EXPECT_EQ(player->CurrentAircraft()->GetTransform().Parent(), &player->GetTransform());

    auto* start = FindInGame<fendrel::CameraStart>(run);
    ASSERT_NE(start, nullptr);
    run.Frames(75);  // the one-second orbit, then the hand-over
    engine::Camera* main = engine::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetGameObject().Tag(), engine::Camera::kMainCameraTag);
    // The opening camera must be off after the hand-over; the grounded test expects the opposite.
    EXPECT_FALSE(start->GetCamera()->Enabled());

    // Sampled after the 75 frames above, so the speeding-up is not part of the measured stretch.
    // Sixty frames are one second: from z = 20 the player should reach 34, within 0.2.
    const float z = player->GetTransform().Position().z;
    run.Frames(60);
    EXPECT_NEAR(player->GetTransform().Position().z - z, 14.0f, 0.2f);  // 14 u/s once up to speed
    // Compared exactly, because without a drag there should be no sideways movement at all.
    EXPECT_EQ(player->GetTransform().Position().x, 0.0f);
    // The chase camera sits behind and above the player; the position smoothing trails it by
    // about 1.5 u at 14 u/s.
    const engine::Vector3 offset = main->GetTransform().Position() - player->GetTransform().Position();
    EXPECT_NEAR(offset.y, 9.0f, 0.5f);
    // The 22 units the camera keeps behind the player plus about 1.5 of lag give 23.5.
    EXPECT_NEAR(offset.z, -23.5f, 0.5f);
}

TEST(Flight, ADragSlidesToTheEdgeAndLeansAndTheReleaseLevelsOut) {
    TempFolder save("drag");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }));
    run.Frames(90);
    fendrel::Player* player = FindInGame<fendrel::Player>(run);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->CurrentAircraft(), nullptr);
    fendrel::AircraftRunnerController* runner = player->CurrentAircraft()->RunnerController();

    // Deflection is measured from where the pointer went down, not from the screen's centre; the
    // press merely happens to be at 0.5 across.
    engine::Input::InjectPointerDownNormalized({0.5f, 0.2f});
    // A frame between press and move lets the game see the press at its own position before the
    // drag begins.
    run.Frame();
    engine::Input::InjectPointerMoveNormalized({0.75f, 0.2f});  // past full deflection
    run.Frames(180);
    EXPECT_NEAR(player->GetTransform().Position().x, 8.5f, 0.3f);
    // Together with the line above this allows 8.5 to 8.8 only: 8.4 would pass the first check and
    // fail here.
    EXPECT_GE(player->GetTransform().Position().x, 8.5f);
    // A drag of a quarter of the width goes beyond the limit, yet the input must read exactly 1.
    EXPECT_EQ(runner->CurrentInput(), engine::Vector2(1, 0));
    // Yaw 12 and roll -35 at full deflection, give or take the turbulence's few degrees.
    EXPECT_LT(engine::Quaternion::Angle(runner->InputRotation(), engine::Quaternion::Euler(0, 12, -35)),
              0.5f);

    engine::Input::InjectPointerUp();
    run.Frames(120);
    EXPECT_NEAR(player->GetTransform().Position().x, 8.5f, 0.3f);  // stays at the edge
    // Only the lean returns to neutral; the sideways position was checked just above and does not
    // spring back.
    EXPECT_LT(engine::Quaternion::Angle(runner->InputRotation(), engine::Quaternion::Identity()), 0.5f);
}

TEST(Flight, WithTheIntroPassedNothingMovesButTheAircraftLeans) {
    TempFolder save("grounded");
    // Has to come before the run below, which reads the save at its start.
    PassTheIntroTutorial(save);
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::MainMenuState>(); }));
    fendrel::Player* player = FindInGame<fendrel::Player>(run);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return player->CurrentAircraft() != nullptr; }, 30));
    engine::Input::InjectPointerDownNormalized({0.5f, 0.2f});
    run.Frame();
    // A fifth of the width to the left already gives the full -1 expected at the end.
    engine::Input::InjectPointerMoveNormalized({0.3f, 0.2f});
    run.Frames(180);
    // An exact zero on all axes: the drag reaches the aircraft's controller but must not move the
    // player.
    EXPECT_EQ(player->GetTransform().Position(), engine::Vector3::Zero());
    // The drag must not start the flight either, so the state is checked again after it.
    EXPECT_TRUE(run.In<fendrel::MainMenuState>());
    auto* start = FindInGame<fendrel::CameraStart>(run);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->GetCamera()->Enabled());
    EXPECT_EQ(player->CurrentAircraft()->RunnerController()->CurrentInput(), engine::Vector2(-1, 0));
}

TEST(Flight, ReloadingTheGameSceneLeavesNothingListeningFromTheOldOne) {
    TempFolder save("reload-flight");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::GameplayState>(); }));
    auto& aircraft = run.Project().Resolve<fendrel::IAircraftInitializer>();
    auto& upgrades = run.Project().Resolve<fendrel::IGameUpgradeInitializer>();
    // Baselines taken with one player alive. If three handlers include one of the player's, a
    // clean reload gives three again, while a handler left behind by the old player gives four.
    const size_t equipListeners = aircraft.OnEquip().HandlerCount();
    const size_t upgradeListeners = upgrades.OnUpgrade().HandlerCount();
    // A Ref and not a pointer, so that the test can tell when the old player has been destroyed.
    const engine::Ref<fendrel::Player> firstPlayer(FindInGame<fendrel::Player>(run));
    ASSERT_TRUE(firstPlayer);

    auto& assets = run.Project().Resolve<fendrel::IAssetManager>();
    assets.QueueLoadingOperation(
        std::make_shared<fendrel::GameLoadingOperation>(run.Project().Resolve<fendrel::ISceneLoader>()));
    bool completed = false;
    // Forget lets the load go on without being awaited here; the callback's flag is how the test
    // learns that it is done.
    assets.LoadQueued([&completed] { completed = true; }).Forget();
    ASSERT_TRUE(run.RunUntil([&] { return completed; }));
    // Extra frames after completion, so that the old scene's teardown and the new player's start
    // have run before the handlers are counted.
    run.Frames(10);

    EXPECT_FALSE(firstPlayer);
    EXPECT_NE(FindInGame<fendrel::Player>(run), nullptr);
    EXPECT_EQ(aircraft.OnEquip().HandlerCount(), equipListeners);
    EXPECT_EQ(upgrades.OnUpgrade().HandlerCount(), upgradeListeners);
    // An equip now reaches only the new player, which swaps its model.
    aircraft.EquipAircraft(aircraft.EquippedAircraftId());
    // The swapped model is looked for a few frames after the equip, not straight after the call.
    run.Frames(5);
    EXPECT_NE(FindInGame<fendrel::Player>(run)->CurrentAircraft(), nullptr);
}

struct TemplateCase {
    const char* key;
    // The exact number of weapon points the template must carry, such as 6 for the Pipit and 10
    // for the Kite.
    size_t mountPoints;
};
class AircraftTemplates : public ::testing::TestWithParam<TemplateCase> {};

// Inspects the loaded template itself and spawns nothing, so what it finds is what the content
// defines. Waiting for the state machine is enough, as no flight is needed.
TEST_P(AircraftTemplates, CarryTheRunnerItsSettingsAndTheirMountPointsUnderTheRoot) {
    TempFolder save("templates");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.Machine() != nullptr; }));
    auto* prefab = run.Engine().Service<engine::Assets>().Load<engine::Prefab>(GetParam().key);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& root = prefab->Template();
    auto* aircraft = root.GetComponent<fendrel::Aircraft>();
    ASSERT_NE(aircraft, nullptr);
    ASSERT_NE(aircraft->RunnerController(), nullptr);
    ASSERT_NE(aircraft->RunnerController()->Root(), nullptr);
    // Were the leaning node the root itself, the mount points below it would tilt along with the
    // model.
    EXPECT_NE(aircraft->RunnerController()->Root(), &root.GetTransform());  // a visual child leans
    fendrel::WeaponViewContainer* container = aircraft->GetWeaponViewContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->WeaponPoints().size(), GetParam().mountPoints);
    for (const auto& point : container->WeaponPoints()) {
        // Fatal because the next two checks go through the point.
        ASSERT_TRUE(point);
        EXPECT_FALSE(point->IsChildOf(*aircraft->RunnerController()->Root()));  // guns shoot straight
        // Holds for both sides: no mount point may sit more than 1.5 units left or right of its
        // parent's origin.
        EXPECT_LE(std::abs(point->LocalPosition().x), 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, AircraftTemplates,
                         ::testing::Values(TemplateCase{"tmpl_plane_pipit", 6},
                                           TemplateCase{"tmpl_plane_bramble", 8},
                                           TemplateCase{"tmpl_plane_crane", 8},
                                           TemplateCase{"tmpl_plane_kite", 10}));

}  // namespace

namespace {

// Breaks one reference in a copy of the content and expects the start to be refused with a message
// that leads to the mistake.
TEST(Flight, AnAircraftNamingAMissingTemplateIsRefusedAtLoad) {
    TempFolder save("dangling");
    TempFolder content("content");
    // Works on a full copy, so the shipped files stay untouched and all the other content remains
    // valid.
    std::filesystem::copy(kShippedContent, content.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content.Path() / "settings" / "aircraft.json";
    std::string text = ReadFile(file);
    // The quotes are part of the search, so a longer key that merely contains this text can't
    // match.
    const size_t at = text.find("\"tmpl_plane_kite\"");
    ASSERT_NE(at, std::string::npos);
    // The 17 characters are the 15 of the key plus its two quotes. The replacement is just as long
    // and leaves the JSON well formed, so the only thing wrong is the reference.
    text.replace(at, 17, "\"tmpl_plane_kyte\"");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // run reads it. Binary mode keeps the line endings as they were.
    std::ofstream(file, std::ios::binary) << text;

    GameRun run(save.Path(), content.Path());
    EXPECT_FALSE(run.start.started);
    EXPECT_EQ(run.start.exitCode, 3);
    // The message must name the file, the field and the bad key, so that the faulty entry can be
    // found from it alone.
    for (const char* fragment : {"settings/aircraft.json", "_assetReference", "tmpl_plane_kyte"}) {
        EXPECT_NE(run.start.message.find(fragment), std::string::npos) << run.start.message;
    }
}

}  // namespace
