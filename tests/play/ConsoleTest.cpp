// The debug console's cheats in the real game: a counter restarts the start-up in the same process,
// and a currency lands once, also after the restart.
#include "tests/play/PlaySupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/console/DebugConsole.h"
#include "game/Scripts/Infrastructure/Application/GameBootstrapper.h"
#include "game/Scripts/Infrastructure/GameHandler/States/MainMenuState.h"
#include "game/Scripts/Services/Audio/MusicPlayer.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/Utilities/InventorySystem/IInventory.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace playtest;

namespace {

// Counts the components of type T in all loaded scenes, walking down from each root object. The
// true argument includes inactive objects, so a leftover copy that was merely switched off still
// counts.
template <class T>
int CountInScenes(engine::Engine& engine) {
    int count = 0;
    for (const auto& scene : engine.Scenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            // A new vector for each root keeps the sum right whether the call clears the vector or
            // appends to it.
            std::vector<T*> found;
            root->GetComponentsInChildren<T>(found, true);
            count += static_cast<int>(found.size());
        }
    }
    return count;
}

TEST(Console, MissionThreeRestartsAtMissionThreeThenCoinsLandOnce) {
    TempFolder save("console");
    {
        // This run exists to write a save. Its scope ends before the second run starts, so the two
        // games never use the folder at the same time.
        GameRun first(save.Path());
        ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
        auto& data = first.Project().Resolve<fendrel::ISaveLoadService>().PersistentData();
        // With the intro marked as passed, the next run stops at the main menu instead of flying
        // off.
        data.TutorialProgressData.PassedTutorialIds.push_back(
            fendrel::TutorialsManager::GameplayIntroTutorialId);
        first.Project().Resolve<fendrel::ISaveLoadService>().Save();
    }

    // Capturing starts after the first run, so the count of ready lines below covers only the
    // second run: one for its boot and one for the restart.
    engine::LogCapture log;
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<fendrel::MainMenuState>(); }));
    auto& data = run.Project().Resolve<fendrel::ISaveLoadService>().PersistentData();
    ASSERT_FALSE(data.UpgradesData.UpgradeDatas.empty());
    // A level set by hand lets the later comparison notice a restart that resets the upgrades.
    data.UpgradesData.UpgradeDatas.front().Level = 5;
    std::map<std::string, int32_t> upgrades;
    for (const fendrel::UpgradeData& upgrade : data.UpgradesData.UpgradeDatas) {
        upgrades[upgrade.Id] = upgrade.Level;
    }
    // The Ref turns false when its object is destroyed, which a raw pointer could not show.
    const engine::Ref<fendrel::GameBootstrapper> before(FindBootstrapper(run.Engine()));
    ASSERT_TRUE(before);

    engine::DebugConsole& console = run.Engine().Service<engine::DebugConsole>();
    ASSERT_TRUE(console.SetInt("Mission", 3));
    EXPECT_EQ(data.ProgressData.Mission, 3);
    // The main menu state already held before the command, so it proves nothing alone. The old
    // bootstrapper must be gone and a new one present as well.
    ASSERT_TRUE(run.RunUntil([&] {
        fendrel::GameBootstrapper* now = FindBootstrapper(run.Engine());
        return !before && now != nullptr && run.In<fendrel::MainMenuState>();
    }));
    // Read through the reference taken before the restart: the test relies on the project's data
    // object outliving the boot scene.
    EXPECT_EQ(data.ProgressData.Mission, 3);
    for (const fendrel::UpgradeData& upgrade : data.UpgradesData.UpgradeDatas) {
        EXPECT_EQ(upgrade.Level, upgrades[upgrade.Id]) << upgrade.Id;
    }
    EXPECT_EQ(CountInScenes<fendrel::MusicPlayer>(run.Engine()), 1);
    int ready = 0;
    for (const auto& line : log.Lines()) {
        ready += line.text.find("Bootstrapper: the systems are ready") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(ready, 2) << "the gate answers the new boot scene";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    fendrel::InventorySlot& coins = run.Project().Resolve<fendrel::IInventory>().GetAllSlots().at(0);
    const int64_t coinsBefore = coins.CurrentAmount();
    // The cheat adds to the balance despite its setter's name: 250 coins would become 350, not
    // 100.
    ASSERT_TRUE(console.SetInt("Coins", 100));
    EXPECT_EQ(coins.CurrentAmount(), coinsBefore + 100);
    // The second check after some frames catches a grant that lands again later, which would show
    // as 200 more.
    run.Frames(5);
    EXPECT_EQ(coins.CurrentAmount(), coinsBefore + 100);
}

}  // namespace
