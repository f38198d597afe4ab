// The guns in the real game: the shipped weapon content, a fresh save's first gun and its cadence,
// long firing against the pool, and a reload with bullets in flight.
#include "tests/play/PlaySupport.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Scripts/Game/Environment/Environment.h"
#include "game/Scripts/Game/Environment/EnvironmentSpawner.h"
#include "game/Scripts/Game/ProjectileSystem/Bullet.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSpawner.h"
#include "game/Scripts/Game/WeaponSystem/Gun.h"
#include "game/Scripts/Game/WeaponSystem/WeaponController.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "game/Scripts/Services/AssetManagement/AssetManager.h"
#include "game/Scripts/Services/AssetManagement/LoadingOperations/GameLoadingOperation.h"
#include "game/Scripts/Services/SceneLoading/ISceneLoader.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/VFX/VfxBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace playtest;

namespace {

// Looks only in the game scene, and callers treat a null result as "not there yet", which lets the
// tests poll it.
template <class T>
T* FindInGame(GameRun& run) {
    return content::GameHost::FindInGameScene<T>(run.Engine());
}

// Gives 0 while there is no spawner, so a RunUntil condition can call it before the game scene is
// up. Unlike PooledInstances, it searches without the `true` flag and only below the spawner.
size_t FlyingBullets(GameRun& run) {
    fendrel::ProjectileSpawner* spawner = FindInGame<fendrel::ProjectileSpawner>(run);
    if (spawner == nullptr) {
        return 0;
    }
    std::vector<fendrel::Bullet*> bullets;
    spawner->GetGameObject().GetComponentsInChildren(bullets);
    return bullets.size();
}

// Every bullet and effect there is, idle in the pool or lent wherever it is: what firing has made.
size_t PooledInstances(GameRun& run) {
    size_t count = 0;
    auto countIn = [&count](engine::Scene& scene) {
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            std::vector<fendrel::Bullet*> bullets;
            std::vector<fendrel::VfxBase*> effects;
            // The `true` brings in inactive objects too. Without it the idle part of the pool
            // would be missed, and the count would swing with each shot.
            root->GetComponentsInChildren(bullets, true);
            root->GetComponentsInChildren(effects, true);
            count += bullets.size() + effects.size();
        }
    };
    for (const auto& scene : run.Engine().Scenes()) {
        countIn(*scene);
    }
    return count;
}

// The order of the checks matters: the null test guards the other two. A true result also means
// CurrentWeapons() has a first element to index.
bool Armed(GameRun& run) {
    auto* weapons = FindInGame<fendrel::WeaponController>(run);
    return weapons != nullptr && !weapons->CurrentWeapons().empty() && weapons->IsWeaponsActive();
}

TEST(Weapons, TheShippedGunsAndBulletsMatchTheirSettings) {
    TempFolder save("weapon-content");
    GameRun run(save.Path());
    engine::Assets& assets = run.Engine().Service<engine::Assets>();
    const auto* container = assets.Load<fendrel::WeaponSettingsContainer>("weapons_main");
    // Expected barrel count by position: index 0 is gun_l1 with 1 barrel, index 6 is gun_l7 with
    // 4. The order of the container's list is therefore part of what is checked.
    const int barrels[] = {1, 1, 2, 2, 3, 3, 4};
    // Must stop the test on a mismatch, because the loop below indexes both lists up to 6.
    ASSERT_EQ(container->WeaponSettings().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const fendrel::WeaponSettings* settings = container->WeaponSettings()[i];
        SCOPED_TRACE(settings->Id());
        EXPECT_EQ(settings->Id(), "gun_l" + std::to_string(i + 1));
        engine::Prefab* prefab = assets.Load<engine::Prefab>(settings->WeaponReference().RuntimeKey());
        const auto* gun = prefab->Template().GetComponent<fendrel::Gun>();
        ASSERT_NE(gun, nullptr);
        // Compares addresses, not contents: the prefab's gun has to point at the very settings
        // object the container lists, so a second loaded copy would fail.
        EXPECT_EQ(gun->Settings(), settings);
        EXPECT_EQ(gun->Barrels().size(), static_cast<size_t>(barrels[i]));
        const fendrel::ProjectileSettings* projectile = settings->ProjectileSettings();
        const auto* bullet = assets.Load<engine::Prefab>(projectile->Projectile().RuntimeKey())
                                 ->Template()
                                 .GetComponent<fendrel::Bullet>();
        ASSERT_NE(bullet, nullptr);
        EXPECT_FLOAT_EQ(bullet->Width(), 0.6f);
        EXPECT_FLOAT_EQ(bullet->Lifetime(), 3.0f);
        EXPECT_NE(bullet->Trail(), nullptr);
        // Both sounds are asserted before their keys are read, since a null here would otherwise
        // be dereferenced.
        ASSERT_NE(projectile->ShootSfx(), nullptr);
        ASSERT_NE(projectile->HitSfx(), nullptr);
        EXPECT_EQ(projectile->ShootSfx()->Key(), "sfx_shot");
        EXPECT_EQ(projectile->HitSfx()->Key(), "sfx_hit");
        for (const engine::AssetReference* effect :
             {&projectile->FlashVfx(), &projectile->HitVfx(), &settings->EquipVfxReference()}) {
            EXPECT_NE(assets.Load<engine::Prefab>(effect->RuntimeKey())
                          ->Template()
                          .GetComponent<fendrel::VfxBase>(),
                      nullptr)
                << effect->RuntimeKey();
        }
    }
}

TEST(Weapons, AFreshSaveMountsOneGunThatFiresAtTheCadence) {
    TempFolder save("weapon-fresh");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return Armed(run); }, 900));
    auto* weapons = FindInGame<fendrel::WeaponController>(run);
    ASSERT_EQ(weapons->CurrentWeapons().size(), 1u);
    auto* gun = dynamic_cast<fendrel::Gun*>(weapons->CurrentWeapons()[0]);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->WeaponLevel(), 1);
    EXPECT_FLOAT_EQ(gun->CalculateDamage(), 4.0f);

    // Ten seconds: a volley every 0.343 s, each starting on the first frame past the delay.
    int volleys = 0;
    // Elapsed() grows between volleys and drops when one is fired, so a value below the previous
    // frame's marks a volley. At most one can be counted per frame.
    float last = gun->Elapsed();
    for (int i = 0; i < 600; ++i) {
        run.Frame();
        volleys += gun->Elapsed() < last ? 1 : 0;
        last = gun->Elapsed();
    }
    // At 60 frames a second 0.343 s is 20.58 frames, so a volley waits for the 21st: 600 / 21
    // gives about 28. Dividing the plain ten seconds by 0.343 gives about 29. The bounds leave
    // room for either and for where in the cycle the count begins.
    EXPECT_GE(volleys, 27);
    EXPECT_LE(volleys, 30);
    fendrel::ProjectileSpawner* spawner = FindInGame<fendrel::ProjectileSpawner>(run);
    std::vector<fendrel::Bullet*> flying;
    spawner->GetGameObject().GetComponentsInChildren(flying);
    ASSERT_FALSE(flying.empty());
    EXPECT_FLOAT_EQ(flying[0]->Speed(), 114.0f);  // 100 and the player's 14
}

TEST(Weapons, LongFiringKeepsThePoolsFlat) {
    TempFolder save("weapon-long");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return Armed(run); }, 900));
    // Without the level: its gates would hand out guns, and its finish would end the flight.
    ASSERT_TRUE(run.RunUntil([&] { return FindInGame<fendrel::Environment>(run) != nullptr; }, 900));
    // Needs the wait above: the level must have appeared before it can be unloaded, or it could
    // still arrive during the long run.
    FindInGame<fendrel::EnvironmentSpawner>(run)->UnloadAssets();
    run.Frames(120);
    // The baseline is taken after 120 more frames of firing. Whatever bullet or effect is created
    // later shows up as a difference at the end.
    const size_t warm = PooledInstances(run);
    // Ten simulated minutes in frames of 0.1 s (the physics still steps every 0.02 s).
    size_t mostInFlight = 0;
    // 6000 frames of 0.1 s make 600 s. The 0.343 s delay is first passed on the fourth frame, at
    // 0.4 s, so this is roughly 1500 volleys.
    for (int i = 0; i < 6000; ++i) {
        run.Engine().Frame(0.1f);
        mostInFlight = std::max(mostInFlight, FlyingBullets(run));
    }
    EXPECT_TRUE(Armed(run));
    // Keeps the pool check from passing merely because nothing was fired.
    EXPECT_GT(mostInFlight, 0u);
    // Exact equality catches both growth and pooled objects that were destroyed instead of
    // returned.
    EXPECT_EQ(PooledInstances(run), warm);
}

TEST(Weapons, AReloadWithBulletsInFlightStartsAfreshWithNewGuns) {
    TempFolder save("weapon-reload");
    GameRun run(save.Path());
    ASSERT_TRUE(run.RunUntil([&] { return Armed(run) && FlyingBullets(run) > 0; }, 900));
    // Held as a Ref, not a raw pointer, because it is tested after the reload, when it must read
    // as false once its controller is gone.
    const engine::Ref<fendrel::WeaponController> firstController(FindInGame<fendrel::WeaponController>(run));
    // Opened after the first game is armed, so the error check at the end covers the reload and
    // the new game's start.
    engine::LogCapture log;
    auto& assets = dynamic_cast<fendrel::AssetManager&>(run.Project().Resolve<fendrel::IAssetManager>());
    assets.QueueLoadingOperation(
        std::make_shared<fendrel::GameLoadingOperation>(run.Project().Resolve<fendrel::ISceneLoader>()));
    bool completed = false;
    // The load is not awaited here. The frames run by RunUntil below carry it forward until the
    // callback sets the flag.
    assets.LoadQueued([&completed] { completed = true; }).Forget();
    ASSERT_TRUE(run.RunUntil([&] { return completed; }, 900));
    EXPECT_FALSE(firstController);
    // A finished load does not yet mean mounted guns, so the test waits again for firing before it
    // counts them.
    ASSERT_TRUE(run.RunUntil([&] { return Armed(run) && FlyingBullets(run) > 0; }, 900));
    EXPECT_EQ(FindInGame<fendrel::WeaponController>(run)->CurrentWeapons().size(), 1u);
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

}  // namespace
