// The effects a level's objects spawn are loaded with the level and released with it: the first
// gate flown through or wall shot finds its effect ready, and building the level again holds each
// effect once, not once more a build.
#include "tests/play/PlaySupport.h"

#include "engine/assets/Assets.h"
#include "game/Scripts/Game/Environment/Environment.h"
#include "game/Scripts/Game/Environment/EnvironmentSpawner.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace playtest;

namespace {

// A returning player's save standing at the counters that build the layout of `level`.
void SaveAtLevel(const std::filesystem::path& folder, int32_t level) {
    GameRun first(folder);
    ASSERT_TRUE(first.RunUntil([&] { return first.Machine() != nullptr; }));
    auto& saveLoad = first.Project().Resolve<fendrel::ISaveLoadService>();
    saveLoad.PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
        fendrel::TutorialsManager::GameplayIntroTutorialId);
    fendrel::ProgressData& progress = saveLoad.PersistentData().ProgressData;
    progress.Chapter = level <= 7 ? 1 : 2;
    progress.Mission = level <= 7 ? level + 1 : level - 6;
    progress.GlobalLevel = level;
    saveLoad.Save();
}

std::vector<std::string> Keys(const std::vector<engine::AssetReference>& references) {
    std::vector<std::string> keys;
    for (const engine::AssetReference& reference : references) {
        keys.push_back(reference.RuntimeKey());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

struct Layout {
    int32_t level;
    std::vector<std::string> effects;  // sorted
};

class LevelEffects : public ::testing::TestWithParam<Layout> {};

TEST_P(LevelEffects, AreLoadedWithTheLevelOnceAndReleasedWithIt) {
    TempFolder save("level-effects");
    SaveAtLevel(save.Path(), GetParam().level);
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil(
        [&] { return content::GameHost::FindInGameScene<fendrel::Environment>(run.Engine()) != nullptr; },
        120));
    run.Frames(2);
    auto* spawner = content::GameHost::FindInGameScene<fendrel::EnvironmentSpawner>(run.Engine());
    ASSERT_NE(spawner, nullptr);
    auto* effects = dynamic_cast<fendrel::VfxSpawner*>(&run.Project().Resolve<fendrel::IVfxSpawner>());
    ASSERT_NE(effects, nullptr);
    const engine::Assets& assets = run.Engine().Service<engine::Assets>();
    const std::vector<std::string> expected = GetParam().effects;
    ASSERT_EQ(Keys(spawner->LevelEffectReferences()), expected) << spawner->LevelReference().RuntimeKey();

    const auto heldOnce = [&](const char* when) {
        const std::vector<std::string> loaded = Keys(effects->LoadedAssetReferences());
        for (const std::string& key : expected) {
            EXPECT_EQ(assets.ReferenceCount(engine::AssetReference(key)), 1) << key << " " << when;
            EXPECT_EQ(std::count(loaded.begin(), loaded.end(), key), 1) << key << " " << when;
        }
    };
    heldOnce("after the build");

    const engine::AssetReference level = spawner->LevelReference();
    spawner->UnloadAssets();
    run.Frames(2);
    EXPECT_TRUE(spawner->LevelEffectReferences().empty());
    EXPECT_EQ(assets.ReferenceCount(level), 0);
    const std::vector<std::string> loaded = Keys(effects->LoadedAssetReferences());
    for (const std::string& key : expected) {
        EXPECT_EQ(assets.ReferenceCount(engine::AssetReference(key)), 0) << key << " after the release";
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), key), 0) << key << " after the release";
    }

    engine::Task<> build = spawner->Spawn();
    ASSERT_TRUE(run.RunUntil([&] { return build.IsCompleted(); }, 60));
    run.Frames(2);
    EXPECT_EQ(assets.ReferenceCount(level), 1);
    EXPECT_EQ(Keys(spawner->LevelEffectReferences()), expected);
    heldOnce("after the second build");
}

// L03: stat gates of three kinds, one behind a wall, and the upgrade platform; L08: no wall. Every
// level loads the enemy's template, and with it the explosion that template names.
INSTANTIATE_TEST_SUITE_P(Layouts, LevelEffects,
                         ::testing::Values(Layout{3,
                                                  {"vfx_brick", "vfx_equip", "vfx_explosion",
                                                   "vfx_pickup_damage", "vfx_pickup_fire_rate",
                                                   "vfx_pickup_range", "vfx_upgrade"}},
                                           Layout{8,
                                                  {"vfx_equip", "vfx_explosion", "vfx_pickup_fire_rate",
                                                   "vfx_pickup_range", "vfx_upgrade"}}),
                         [](const auto& info) { return "L" + std::to_string(info.param.level); });

}  // namespace
