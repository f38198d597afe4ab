// The capacity chest and its pile, the coin chest, the drone, the mover and the finish: wall,
// blocks, gate and zone.
#include "game/Scripts/Game/InteractableSystem/ChestView.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/FinishSettings.h"
#include "game/Scripts/Game/InteractableSystem/InteractableMove.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CapacityChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CoinChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/Drone.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishGate.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "game/Scripts/Game/ProjectileSystem/IProjectileSpawner.h"
#include "game/Scripts/Game/ProjectileSystem/Projectile.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileParameters.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSettings.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "tests/game/Game/InteractableSystem/CollectibleTestSupport.h"
#include "tests/game/Support/MemorySaveLoadService.h"
#include "tests/game/Support/ScriptedRandom.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fendreltest {
namespace {

using engine::Vector3;

fendrel::DamageEvent Hit(float value, Vector3 at = {}) {
    fendrel::DamageEvent e;
    e.Value = value;
    e.Position = at;
    return e;
}

// A pile of `grades` grades of `pieces` pieces each, every piece at its own place.
fendrel::ChestView& MakePile(engine::GameObject& root, int grades, int pieces) {
    engine::GameObject& pile = engine::GameObject::Create("Pile", &root.GetTransform());
    for (int g = 0; g < grades; ++g) {
        engine::GameObject& grade = engine::GameObject::Create("Grade", &pile.GetTransform());
        for (int p = 0; p < pieces; ++p) {
            engine::GameObject& piece = engine::GameObject::Create("Piece", &grade.GetTransform());
            piece.GetTransform().SetLocalPosition({static_cast<float>(p), static_cast<float>(g), 0});
        }
    }
    auto& view = root.AddComponent<fendrel::ChestView>();
    view.SetRoots({&pile.GetTransform()});
    // Comes last, when the pieces exist and the roots are set. Grade and UpdateView are used only
    // after it.
    view.Setup();
    return view;
}

// Takes a grade counted from 1, which must exist because the result of Grade is dereferenced. It
// counts each piece's own active flag, so the answer stays right after the chest above the pieces
// has been deactivated.
size_t Shown(const fendrel::ChestView& view, int grade) {
    size_t n = 0;
    for (const engine::GameObject* piece : *view.Grade(grade)) {
        n += piece->ActiveSelf() ? 1 : 0;
    }
    return n;
}

// Lost health is spread over the grades in turn. At 0.9 the loss is 0.1 * 4 = 0.4 of a grade, so
// grade 1 is current and 0.4 * 8 = 3.2 hides 3 pieces. At 0.7 it is 1.2 grades, so grade 2 is
// current and 0.2 * 8 = 1.6 hides 1 piece, plus the 5 left in grade 1, which makes 6.
TEST(ChestPile, EmptiesGradeByGradeAndSkippedGradesKeepTheirPieces) {
    engine::Engine engine;
    struct Step {
        float progress;
        // Counted from 1; at zero health it is 5, one past the last of the four grades.
        int32_t grade;
        // Pieces hidden by this step alone, not the total since the start.
        size_t removed;
        std::vector<size_t> shown;  // per grade, 1 to 4
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // A grade's leftovers are hidden on leaving it only if it had already lost a piece. In the
    // last case, 0.1 leaves grade 1 with 5 pieces to hide and takes 0.6 * 8 = 4.8, so 4, from
    // grade 4: 9 in all. Grades 2 and 3 were jumped over and keep their 8 to the end.
    const std::vector<Case> cases = {
        {"0.9 hides 3 of grade 1", {{0.9f, 1, 3, {5, 8, 8, 8}}}},
        {"0.9 then 0.7 hides grade 1's rest and 1 of grade 2",
         {{0.9f, 1, 3, {5, 8, 8, 8}}, {0.7f, 2, 6, {0, 7, 8, 8}}}},
        {"a hit past a whole grade leaves that grade standing",
         {{0.9f, 1, 3, {5, 8, 8, 8}}, {0.4f, 3, 8, {0, 8, 5, 8}}}},
        {"a grade left before it lost a piece keeps them", {{0.4f, 3, 3, {8, 8, 5, 8}}}},
        {"zero health hides the rest of the last grade",
         {{0.9f, 1, 3, {5, 8, 8, 8}}, {0.1f, 4, 9, {0, 8, 8, 4}}, {0.0f, 5, 4, {0, 8, 8, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own chest, because the steps within a case build on the pieces hidden
        // before them.
        engine::GameObject& root = engine::GameObject::Create("Chest");
        fendrel::ChestView& view = MakePile(root, 4, 8);
        for (const Step& s : c.steps) {
            // Starts empty for each step, so its size can be compared with what that step removed.
            std::vector<Vector3> removed;
            EXPECT_EQ(view.UpdateView(s.progress, removed), s.grade) << s.progress;
            EXPECT_EQ(removed.size(), s.removed) << s.progress;
            for (int g = 1; g <= 4; ++g) {
                EXPECT_EQ(Shown(view, g), s.shown[static_cast<size_t>(g - 1)])
                    << s.progress << " grade " << g;
            }
        }
    }
}

class LevelObjects : public PooledLevelFixture {
protected:
    // Builds an object under the level with a trigger collider handed to it, as the controller's
    // initialisation and the removal checks need one. Parts specific to T, such as a pile or
    // barrels, must still be set before Initialize.
    template <class T>
    T& Object(const char* name) {
        engine::GameObject& go = engine::GameObject::Create(name, &level.GetTransform());
        auto& collider = go.AddComponent<engine::BoxCollider>();
        collider.SetIsTrigger(true);
        T& object = go.AddComponent<T>();
        object.SetCollider(&collider);
        return object;
    }
    // Unlike InitializeLevel, this passes `spawner` as the environment, so that released pieces
    // and coins can be inspected, and also supplies a projectile spawner.
    void Initialize(std::vector<fendrel::Interactable*> objects) {
        controller.SetInteractables(std::move(objects));
        controller.Initialize(&stats, &damageText, &weaponSpawner, &vfx, &spawner, &projectiles, &haptics);
    }

    // Remembers how it was shot.
    class FakeBullet final : public fendrel::Projectile {
    public:
        using fendrel::Projectile::Shoot;
        float Speed() const override { return 0.0f; }
        // Keeps the owner and parameters of the latest shot only; `shots` tells how many there
        // were. Position and direction are left to the spawner's log.
        void Shoot(fendrel::IUnit* owner, Vector3, Vector3, const fendrel::ProjectileParameters& p) override {
            shotBy = owner;
            parameters = p;
            ++shots;
        }
        fendrel::IUnit* shotBy = nullptr;
        fendrel::ProjectileParameters parameters;
        int shots = 0;
    };

    class RecordingProjectiles final : public fendrel::IProjectileSpawner {
    public:
        engine::SplineComputer* CurrentSplineComputer() const override { return nullptr; }
        engine::Task<fendrel::Projectile*> Spawn(const fendrel::ProjectileSettings& settings,
                                                 Vector3 position, Vector3 direction) override {
            // The settings are logged by address, so a test can check that the very same settings
            // object was used and not just an equal one.
            spawned.push_back({&settings, position, direction});
            co_return bullet;  // none: the bullet is skipped
        }
        engine::Task<> Load(const fendrel::ProjectileSettings&) override { co_return; }
        // When set, this one bullet is handed out for every spawn. When null, spawns are still
        // logged but nothing is shot.
        FakeBullet* bullet = nullptr;
        struct Shot {
            const fendrel::ProjectileSettings* settings;
            Vector3 position;
            Vector3 direction;
        };
        std::vector<Shot> spawned;
    } projectiles;
};

// The pile has 4 grades of 8 pieces. A hit of 50 leaves 450 of 500, which is 0.9, so 3 pieces go
// and 6 are released. A further 100 leaves 350, which is 0.7, so 5 + 1 pieces go and 12 more are
// released, 18 in all.
TEST_F(LevelObjects, ACapacityChestReleasesTwoPiecesOfItsGradeForEveryPieceItLoses) {
    stats.values[fendrel::StatId::Power] = 10;  // health 500
    spawner.capacityMultiplier = 1.5f;
    auto& chest = Object<fendrel::CapacityChest>("Chest");
    fendrel::ChestView& view = MakePile(chest.GetGameObject(), 4, 8);
    chest.SetParts(&view,
                   {engine::AssetReference("p1"), engine::AssetReference("p2"), engine::AssetReference("p3")},
                   2.0f);
    Initialize({&chest});
    ASSERT_FLOAT_EQ(chest.Health(), 500);

    chest.TakeDamage(Hit(50));  // 0.9: 3 pieces
    EXPECT_EQ(spawner.pieceKeys, std::vector<std::string>(6, "p1"));
    ASSERT_EQ(stats.added.size(), 6u);  // no gameplay screen: each is credited at once
    // The 2.0 given to SetParts times the spawner's multiplier of 1.5 times a further 2 gives 6
    // for each released piece.
    EXPECT_FLOAT_EQ(stats.added[0].progress, 2.0f * 1.5f * 2.0f);

    chest.TakeDamage(Hit(100));  // 0.7: grade 1's 5 and 1 of grade 2
    EXPECT_EQ(spawner.pieceKeys.size(), 18u);
    EXPECT_EQ(spawner.pieceKeys.back(), "p2");
    // One tap and one damage text for each of the two hits so far, however many pieces a hit
    // released.
    EXPECT_EQ(haptics.taps.size(), 2u);
    EXPECT_EQ(damageText.requests.size(), 2u);
    EXPECT_TRUE(chest.GetGameObject().ActiveSelf());

    // The damage is far above the 350 left, so health has to stop at 0 instead of going negative.
    // The object is inactive without any frame having run.
    chest.TakeDamage(Hit(1000));  // down to 0, removed at once
    EXPECT_FLOAT_EQ(chest.CurrentHealth(), 0);
    EXPECT_FALSE(chest.GetGameObject().ActiveSelf());
    EXPECT_EQ(spawner.pieceKeys.back(), "p3");  // grade 4 clamps to the last template
}

TEST_F(LevelObjects, AChestWithoutPieceTemplatesOrPowerReleasesNothingAndStillFalls) {
    // With no health and no templates, the hit must get through without a division or an index
    // going wrong, and the chest must still be removed.
    auto& chest = Object<fendrel::CapacityChest>("Chest");  // no power: health 0
    fendrel::ChestView& view = MakePile(chest.GetGameObject(), 3, 6);
    chest.SetParts(&view, {});
    Initialize({&chest});
    chest.TakeDamage(Hit(5));
    EXPECT_TRUE(spawner.pieceKeys.empty());
    EXPECT_EQ(Shown(view, 1), 6u);  // an empty chest is past every grade: nothing was ever counted to hide
    EXPECT_FALSE(chest.GetGameObject().ActiveSelf());
}

// Touching takes the animated removal: the collider goes off in the same call and the object
// follows once 0.4 s have run. The empty lists show that neither a payout nor any call on the
// aircraft came with it.
TEST_F(LevelObjects, TouchingACapacityChestRemovesItWithoutPaying) {
    stats.values[fendrel::StatId::Power] = 10;
    auto& chest = Object<fendrel::CapacityChest>("Chest");
    chest.SetParts(&MakePile(chest.GetGameObject(), 3, 6), {engine::AssetReference("p1")});
    Initialize({&chest});
    RecordingInteractor aircraft;
    chest.Interact(aircraft);
    EXPECT_FALSE(chest.GetCollider()->Enabled());
    Seconds(0.4f);
    EXPECT_FALSE(chest.GetGameObject().ActiveSelf());
    EXPECT_TRUE(spawner.pieceKeys.empty());
    EXPECT_TRUE(aircraft.calls.empty());
}

TEST_F(LevelObjects, ACoinChestShotReleasesCatchableCoinsAndTouchedForcedOnes) {
    ShowGameplayScreen();
    auto& shot = Object<fendrel::CoinChest>("Shot");
    auto& touched = Object<fendrel::CoinChest>("Touched");
    Initialize({&shot, &touched});
    // Shot first and touched second, so coins 0 to 4 belong to the shot chest and 5 to 9 to the
    // touched one. The index check below relies on this order.
    shot.TakeDamage(Hit(1));
    RecordingInteractor aircraft;
    touched.Interact(aircraft);
    ASSERT_EQ(spawner.coins.size(), 10u);
    for (size_t i = 0; i < spawner.coins.size(); ++i) {
        EXPECT_EQ(spawner.coins[i]->Amount(), 5);
        // An enabled collider marks a coin that can be caught; the coins from the touched chest
        // have theirs off.
        EXPECT_EQ(spawner.coins[i]->GetCollider()->Enabled(), i < 5) << i;
    }
    EXPECT_EQ(haptics.taps.size(), 2u);
    Seconds(0.4f);
    EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
    EXPECT_FALSE(touched.GetGameObject().ActiveSelf());
}

// Replaces the default random source for the whole test, so the head start of a drone's firing is
// the number the test has put into `random.floats`. That number must be set before the drone is
// initialised.
class Drones : public LevelObjects {
protected:
    Drones() {
        engine::SetDefaultRandom(&random);
        weapon.SetProjectile(&bullet);
    }
    // The default random source is global, so it is reset here while `random` still exists;
    // otherwise it would go on pointing at a destroyed member.
    ~Drones() override { engine::SetDefaultRandom(nullptr); }

    fendrel::Drone& MakeDrone(int barrels) {
        auto& drone = Object<fendrel::Drone>("Drone");
        std::vector<engine::Transform*> list;
        for (int i = 0; i < barrels; ++i) {
            engine::GameObject& barrel = engine::GameObject::Create("Barrel", &drone.GetTransform());
            barrel.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
            // A half turn about Y makes the barrel face -z, which is the direction expected of the
            // bullets. The barrels stand one unit apart in x, so a bullet's position tells which
            // barrel it came from.
            barrel.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
            list.push_back(&barrel.GetTransform());
        }
        engine::GameObject& barObject = engine::GameObject::Create("Bar", &drone.GetTransform());
        bar = &barObject.AddComponent<fendrel::ProgressBarDisplay>();
        drone.SetParts(bar, std::move(list));
        // One volley a second, with bullets of speed 40 and range 55.
        drone.SetFiring(1.0f, 40.0f, 55.0f);
        return drone;
    }

    // The level-1 weapon's bullet settings, which the drone borrows.
    class OneWeapon final : public fendrel::IWeaponSpawner {
    public:
        void SetProjectile(const fendrel::ProjectileSettings* settings) {
            _settings.Set("gun_l1", {}, settings, nullptr, nullptr);
        }
        engine::Task<fendrel::Weapon*> CreateWeapon(int) override { co_return nullptr; }
        const fendrel::WeaponSettings* GetWeaponSettings(int level) const override {
            // The same settings come back for any level, so this log is the only evidence of which
            // level was asked for. It is mutable because the interface method is const.
            levels.push_back(level);
            return &_settings;
        }
        engine::Task<fendrel::Weapon*> CreateWeaponWithCancellation(int, engine::CancellationToken) override {
            co_return nullptr;
        }
        void ParentChild(engine::Transform&) override {}
        mutable std::vector<int> levels;

    private:
        fendrel::WeaponSettings _settings;
    } weapon;

    // Passes `weapon` where Initialize would pass the queued spawner, whose GetWeaponSettings
    // returns null and would leave the drone without bullet settings.
    void InitializeDrone(fendrel::Drone& drone) {
        controller.SetInteractables({&drone});
        controller.Initialize(&stats, &damageText, &weapon, &vfx, &spawner, &projectiles, &haptics);
    }

    ScriptedRandom random;
    fendrel::ProjectileSettings bullet;
    fendrel::ProgressBarDisplay* bar = nullptr;
};

TEST_F(Drones, FireAVolleyFromEveryBarrelTheFirstEarlyByTheRandomHead) {
    stats.values[fendrel::StatId::Power] = 10;
    random.floats = {0.3f};  // the head start
    fendrel::Drone& drone = MakeDrone(2);
    InitializeDrone(drone);
    // The weapon settings are looked up once, at initialisation and for level 1, not for each
    // volley.
    EXPECT_EQ(weapon.levels, std::vector<int>{1});
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(drone.CurrentHealth(), 30);

    // The timer starts at the head of 0.3, so this step brings it to 0.9, just short of the
    // interval of 1.
    drone.Step(0.6f);
    EXPECT_TRUE(projectiles.spawned.empty());
    drone.Step(0.1f);  // 0.3 + 0.7 = 1
    ASSERT_EQ(projectiles.spawned.size(), 2u);
    EXPECT_EQ(projectiles.spawned[0].settings, &bullet);
    EXPECT_NEAR(projectiles.spawned[0].direction.z, -1.0f, 1e-5f);
    EXPECT_NEAR(projectiles.spawned[1].position.x, 1.0f, 1e-5f);
    // After a volley the count starts over without a head: 0.9 is not enough, and the 0.1 after it
    // completes the second interval.
    drone.Step(0.9f);
    EXPECT_EQ(projectiles.spawned.size(), 2u);
    drone.Step(0.1f);
    EXPECT_EQ(projectiles.spawned.size(), 4u);  // two bullets a second
}

TEST_F(Drones, BulletsCarryNoDamageAndLookForThePlayerOnly) {
    random.floats = {0.0f};
    // Hides the fixture's member of the same name, which holds the bullet settings; inside this
    // test `bullet` is the projectile itself.
    FakeBullet& bullet = engine::GameObject::Create("Bullet").AddComponent<FakeBullet>();
    projectiles.bullet = &bullet;
    fendrel::Drone& drone = MakeDrone(1);
    InitializeDrone(drone);
    // With a head start of 0 the first volley needs the full second.
    drone.Step(1.0f);
    ASSERT_EQ(bullet.shots, 1);
    EXPECT_EQ(bullet.shotBy, nullptr);
    EXPECT_FLOAT_EQ(bullet.parameters.Damage, 0);
    EXPECT_FLOAT_EQ(bullet.parameters.Range, 55);
    EXPECT_FLOAT_EQ(bullet.parameters.Speed, 40);
    // The mask has a single bit set, so the bullet looks at one layer only.
    EXPECT_EQ(bullet.parameters.LayerMask, 512);
}

TEST_F(Drones, ShowTheirBarAtTheFirstHitAndFireOnWhileTheyShrink) {
    stats.values[fendrel::StatId::Power] = 10;
    random.floats = {0.0f};
    fendrel::Drone& drone = MakeDrone(1);
    InitializeDrone(drone);
    // Power 10 gives the drone 30 health, so this hit leaves 20 and the next one, of 20, brings it
    // to exactly 0.
    drone.TakeDamage(Hit(10));
    EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
    EXPECT_TRUE(haptics.taps.empty());  // no tap and no punch for drones
    drone.TakeDamage(Hit(20));
    ASSERT_EQ(spawner.coins.size(), 5u);
    EXPECT_EQ(spawner.coins[0]->Amount(), 5);
    EXPECT_FALSE(drone.GetCollider()->Enabled());
    // No frame has run since the last hit, so the removal has only begun and the drone's step must
    // still produce its volley.
    drone.Step(1.0f);
    EXPECT_EQ(projectiles.spawned.size(), 1u);  // still firing during the removal
}

// The offsets are relative to the starting point, so from x = 1 the path runs between -5 and 7,
// first towards the second offset. At speed 2 the 6 units to 7 take 3 s and the 12 units back to
// -5 take 6 s, which puts the turns at 3 s and 9 s.
TEST(Mover, SwingsBetweenItsTwoOffsetsAtItsSpeed) {
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Moving");
    go.GetTransform().SetPosition({1, 0, 50});
    auto& mover = go.AddComponent<fendrel::InteractableMove>();
    mover.SetPath(true, 2.0f, {{-6, 0, 0}, {6, 0, 0}});
    // From x = 1: out to 7, back to -5, out again.
    const std::vector<std::pair<float, float>> expected = {{1, 3},     {2, 5},  {3, 7},    {4, 5},
                                                           {8.5f, -4}, {9, -5}, {9.5f, -4}};
    // Time carries over from one entry to the next, so the expected entries must be in rising
    // order of time. Their times are multiples of the 0.5 s step, which a float holds exactly.
    float t = 0;
    for (auto [at, x] : expected) {
        while (t < at - 1e-4f) {
            mover.Step(0.5f);
            t += 0.5f;
        }
        EXPECT_NEAR(go.GetTransform().Position().x, x, 1e-4f) << at;
        EXPECT_FLOAT_EQ(go.GetTransform().Position().z, 50);
    }
}

// Rows sit evenly along the curve, the first at 0 and the last at 1: three rows between 20 and
// 2000 read 0, 0.5 and 1 and give 20, 1010 and 2000. Where the curve would repeat a value, each
// row is 5 above the one before, hence 20, 25, 30. Halves round to the even multiple: 12.5 / 5 =
// 2.5 becomes 2, so 10, and 17.5 / 5 = 3.5 becomes 4, so 20.
TEST(FinishWall, RowsAreDistinctMultiplesOfFiveRisingWithTheCurve) {
    const auto linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
    const auto flat = engine::AnimationCurve::Constant(0, 1, 0);
    struct Case {
        const char* what;
        float low, high;
        int32_t rows;
        engine::AnimationCurve curve;
        std::vector<float> healths;
    };
    for (const Case& c : {Case{"linear, chapter 2", 20, 2000, 3, linear, {20, 1010, 2000}},
                          Case{"flat at 0", 20, 2000, 3, flat, {20, 25, 30}},
                          Case{"12.5 goes to the even multiple", 12.5f, 12.5f, 1, linear, {10}},
                          Case{"17.5 goes to the even multiple", 17.5f, 17.5f, 1, linear, {20}},
                          Case{"one row sits at the curve's start", 20, 2000, 1, linear, {20}}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fendrel::FinishBlockController::RowHealths(c.low, c.high, c.rows, c.curve), c.healths);
    }
}

class FinishLine : public LevelObjects {
protected:
    // The three ranks are created before the label, so they are children 0 to 2 and the label is
    // child 3. ShownRank and Label look them up by these positions, so the order of creation must
    // not change.
    fendrel::FinishBlock& Block() {
        auto& block = Object<fendrel::FinishBlock>("Block");
        std::vector<engine::GameObject*> ranks;
        for (int i = 0; i < 3; ++i) {
            ranks.push_back(&engine::GameObject::Create("Rank", &block.GetTransform()));
        }
        engine::GameObject& label = engine::GameObject::Create("Label", &block.GetTransform());
        block.SetParts(&block.GetTransform(), std::move(ranks), &label.AddComponent<engine::TextMesh>());
        return block;
    }
    // Gives the lowest rank whose own flag is active, or -1 when none is.
    static int ShownRank(const fendrel::FinishBlock& block) {
        const engine::Transform& t = block.GetTransform();
        for (size_t i = 0; i < 3; ++i) {
            if (t.GetChild(i).GetGameObject().ActiveSelf()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    static std::string Label(const fendrel::FinishBlock& block) {
        return block.GetTransform().GetChild(3).GetGameObject().GetComponent<engine::TextMesh>()->Text();
    }
    MemorySaveLoadService save;
};

TEST_F(FinishLine, TheWallScalesWithTheChapterAndSkipsMissingBlocks) {
    std::vector<fendrel::FinishBlock*> blocks;
    std::vector<fendrel::Interactable*> objects;
    for (int i = 0; i < 5; ++i) {  // 3 rows of 2, one block short
        blocks.push_back(&Block());
        objects.push_back(blocks.back());
    }
    // The blocks get their services first and the wall is initialised afterwards, so the healths
    // checked below are the ones the wall assigned.
    Initialize(objects);
    auto& wall = level.AddComponent<fendrel::FinishBlockController>();
    wall.SetWall(blocks, 2, 3, engine::AnimationCurve::Linear(0, 0, 1, 1));
    save.PersistentData().ProgressData.Chapter = 2;
    save.PersistentData().ProgressData.Mission = 4;
    // Has to exist before the wall is initialised, as the message about the missing block is
    // logged during that call.
    engine::LogCapture log;
    wall.Initialize(&spawner, &save);
    EXPECT_EQ(spawner.missions, std::vector<int>{4});
    // Blocks fill the rows in list order, two to a row: 0 and 1 take 20, 2 and 3 take 1010, and 4
    // starts the last row with 2000. Its partner, index 5, is missing, which is reported without
    // stopping the rest.
    const std::vector<float> expected = {20, 20, 1010, 1010, 2000};
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_FLOAT_EQ(blocks[i]->CurrentHealth(), expected[i]) << i;
    }
    // The rows' places along the wall, 0, 0.5 and 1, select ranks 0, 1 and 2.
    EXPECT_EQ(ShownRank(*blocks[0]), 0);
    EXPECT_EQ(ShownRank(*blocks[2]), 1);
    EXPECT_EQ(ShownRank(*blocks[4]), 2);
    EXPECT_EQ(Label(*blocks[0]), "20");
    EXPECT_TRUE(log.Contains("no block 5"));
}

TEST_F(FinishLine, ABlockShowsTheCeilingOfItsHealthAndPaysWhenShotDown) {
    fendrel::FinishBlock& block = Block();
    Initialize({&block});
    // Rank 0 is shown straight after initialisation, before any wall has given the block a value.
    EXPECT_EQ(ShownRank(block), 0);
    for (auto [progress, rank] : {std::pair{0.0f, 0}, std::pair{0.5f, 1}, std::pair{1.0f, 2}}) {
        block.UpdateValue(12.2f, progress);
        EXPECT_EQ(ShownRank(block), rank) << progress;
    }
    // The label rounds up, so 12.2 reads 13 and, after a hit of 2, 10.2 reads 11. A block with any
    // health left therefore does not read 0.
    EXPECT_EQ(Label(block), "13");
    block.TakeDamage(Hit(2.0f));
    EXPECT_EQ(Label(block), "11");
    EXPECT_TRUE(spawner.coins.empty());
    // More damage than the 10.2 left: health stops at 0, and the payout of 5 coins worth 4 each
    // comes with this hit, not with the earlier one.
    block.TakeDamage(Hit(20.0f));
    EXPECT_EQ(Label(block), "0");
    ASSERT_EQ(spawner.coins.size(), 5u);
    EXPECT_EQ(spawner.coins[0]->Amount(), 4);
    EXPECT_FALSE(block.GetGameObject().ActiveSelf());  // at once, not animated
}

// The recorded calls follow the order of the touches: the zone asks for Finish, the block for KIll
// and the gate for Complete. The zone turns its collider off in the same call, which keeps it from
// being triggered a second time.
TEST_F(FinishLine, BlocksLoseTheGateWinsAndTheZoneFramesTheFinishOnce) {
    fendrel::FinishBlock& block = Block();
    auto& gate = Object<fendrel::FinishGate>("Gate");
    auto& zone = Object<fendrel::FinishZoneTrigger>("Zone");
    Initialize({&block, &gate, &zone});
    RecordingInteractor aircraft;
    zone.Interact(aircraft);
    EXPECT_FALSE(zone.GetCollider()->Enabled());
    block.Interact(aircraft);
    gate.Interact(aircraft);
    EXPECT_EQ(aircraft.calls, (std::vector<std::string>{"Finish", "KIll", "Complete"}));
    EXPECT_TRUE(block.GetGameObject().ActiveSelf());  // the block stays
}

// The key that counts here is the last one added, not the largest. From that key on, a mission
// reads the last entry, so with keys {3, 1, 2} both mission 5 and mission 3 get key 2's range,
// although key 3 exists. Below it, a missing key gives the default {10, 1000}, as does an empty
// table.
TEST(FinishRange, ReadsTheLastAuthoredKeyPastTheTableAndTheDefaultBelowIt) {
    using Ranges = fendrel::SerializableDictionary<int32_t, engine::Vector2>;
    auto table = [](std::vector<int32_t> keys) {
        Ranges ranges;
        for (int32_t k : keys) {
            // Each range is derived from its key, so a result shows which entry was read: {2, 200}
            // can only come from key 2.
            ranges.Add(k, {static_cast<float>(k), static_cast<float>(k * 100)});
        }
        return fendrel::FinishSettings(std::move(ranges));
    };
    struct Case {
        std::vector<int32_t> keys;
        int32_t mission;
        engine::Vector2 range;
    };
    for (const Case& c :
         {Case{{1, 2, 3}, 5, {3, 300}}, Case{{1, 2, 3}, 2, {2, 200}}, Case{{3, 1, 2}, 5, {2, 200}},
          Case{{3, 1, 2}, 3, {2, 200}}, Case{{1, 3}, 2, {10, 1000}}, Case{{}, 1, {10, 1000}}}) {
        EXPECT_EQ(table(c.keys).GetRange(c.mission), c.range)
            << c.mission << " over " << c.keys.size() << " keys";
    }
}

}  // namespace
}  // namespace fendreltest
