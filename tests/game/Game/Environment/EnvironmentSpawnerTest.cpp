// The level choice and build: which template each set of counters plays, the tutorial before the
// introductory level is passed, the difficulty multipliers, and what is released when.
#include "game/Scripts/Game/Environment/EnvironmentContainer.h"
#include "game/Scripts/Game/Environment/EnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/InteractableModifier.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/ResourceItem.h"
#include "game/Scripts/UI/Tutorials/TutorialsManager.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "tests/game/Game/WeaponSystem/WeaponTestSupport.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using fendrel::EnvironmentContainer;

// Keys end in the zero-based index, so level 2 of the list "m1_" is "m1_1".
std::vector<engine::AssetReference> Levels(const std::string& prefix, int count) {
    std::vector<engine::AssetReference> levels;
    for (int i = 0; i < count; ++i) {
        levels.emplace_back(prefix + std::to_string(i));
    }
    return levels;
}

// Takes pairs of mission number and list length. The keys carry the mission number, so an expected
// value shows both the list and the entry that was chosen.
EnvironmentContainer Container(std::vector<std::pair<int32_t, int>> missions) {
    EnvironmentContainer::MissionReferences references;
    for (const auto& [mission, count] : missions) {
        references.Add(mission, Levels("m" + std::to_string(mission) + "_", count));
    }
    return EnvironmentContainer(std::move(references), engine::AssetReference("tutorial"),
                                engine::AssetReference("default"));
}

// With six entries, levels 1 to 6 play in order and later ones cycle through the last three: 7, 8
// and 9 give m1_3, m1_4 and m1_5, and 10 is back at m1_3. With four entries the cycle has a single
// member, so 5 and 7 both give m1_3. Three entries have no fourth to cycle from, so the last one
// repeats.
TEST(EnvironmentContainer, ChoosesTheLevelOfTheCounters) {
    const EnvironmentContainer six = Container({{1, 6}, {2, 6}});
    const EnvironmentContainer fiveKeys = Container({{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}});
    // Mission 3 is missing below the largest key, 5, so it gets the default; only missions beyond
    // the largest key borrow that key's list.
    const EnvironmentContainer gaps = Container({{1, 6}, {2, 6}, {5, 6}});
    const EnvironmentContainer four = Container({{1, 4}});
    const EnvironmentContainer three = Container({{1, 3}});
    // A mission that is present with an empty list must also end at the default, just as a
    // container without missions does.
    const EnvironmentContainer empty = Container({{1, 0}});
    const EnvironmentContainer none = Container({});
    struct Case {
        const EnvironmentContainer* container;
        int32_t chapter, mission, level;
        const char* expected;
    };
    const Case cases[] = {
        {&six, 1, 1, 2, "m1_1"},  // levels play in order
        {&six, 2, 1, 2, "m2_1"},  // later chapters' first mission plays the second's
        {&six, 1, 1, 6, "m1_5"},      {&six, 1, 1, 7, "m1_3"},  // then cycle from the fourth entry
        {&six, 1, 1, 8, "m1_4"},      {&six, 1, 1, 9, "m1_5"},      {&six, 1, 1, 10, "m1_3"},
        {&fiveKeys, 1, 9, 2, "m5_1"},  // past the largest key: its list, at the same level
        {&gaps, 1, 3, 2, "default"},   // a gap below the largest key
        {&four, 1, 1, 5, "m1_3"},     {&four, 1, 1, 7, "m1_3"},     {&six, 1, 1, 0, "m1_0"},
        {&six, 1, 1, -3, "m1_0"},                                 // levels of 0 and below
        {&three, 1, 1, 4, "m1_2"},    {&three, 1, 1, 9, "m1_2"},  // too short to cycle
        {&three, 1, 1, 2, "m1_1"},    {&empty, 1, 1, 1, "default"}, {&none, 1, 1, 1, "default"},
        {&none, 1, 4, 1, "default"},
    };
    for (const Case& c : cases) {
        // The counters are added to the message because all rows share this one line.
        EXPECT_EQ(c.container->GetMissionAssetReference(c.chapter, c.mission, c.level).RuntimeKey(),
                  c.expected)
            << "chapter " << c.chapter << " mission " << c.mission << " level " << c.level;
    }
}

// An asset manager whose loads end when the test says so, and which notes what is released.
class HeldAssetManager final : public fendrel::IAssetManager {
public:
    // Must hold a key before it is requested, as an unknown one makes the look-up throw.
    std::map<std::string, engine::Prefab*> prefabs;
    std::vector<std::string> loaded;
    std::vector<std::string> unloaded;
    // Read at the moment of each load, so it has to be set before the request that should wait.
    bool hold = false;

    fendrel::ILoadingOperation* CurrentLoadingOperation() const override { return nullptr; }
    void QueueLoadingOperation(std::shared_ptr<fendrel::ILoadingOperation>) override {}
    engine::Task<> LoadQueued(std::function<void()>) override { co_return; }
    engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference& reference,
                                                      engine::CancellationToken) override {
        // Noted before any waiting, so a test can see a load that has begun but not ended. The
        // reference is also read only before the wait, because the caller's object may be gone by
        // the time the coroutine resumes.
        loaded.push_back(reference.RuntimeKey());
        engine::Prefab* prefab = prefabs.at(reference.RuntimeKey());
        if (hold) {
            // Held loads wait on the same source, so one Release lets them all go on.
            engine::Task<> wait = _release.GetTask();
            co_await wait;
        }
        co_return prefab;
    }
    void UnloadAssetByReference(const engine::AssetReference& reference) override {
        unloaded.push_back(reference.RuntimeKey());
    }
    void Release() { _release.TrySetResult(); }

private:
    engine::TaskCompletionSource<> _release;
};

// A level template: a root and one object. Its root carries no Environment (that needs the whole
// scene's services), so the spawner builds it and finds none.
void BuildLevel(engine::BuildContext& ctx, engine::GameObject& root) {
    ctx.Create("Gate", &root.GetTransform());
}

class EnvironmentSpawning : public ::testing::Test {
protected:
    EnvironmentSpawning() {
        EnvironmentContainer::MissionReferences references;
        std::vector<engine::AssetReference> levels;
        // All six keys lead to the same template; a test tells the levels apart by the key that
        // was requested, not by what was built.
        for (const char* key : {"l1", "l2", "l3", "l4", "l5", "l6"}) {
            levels.emplace_back(key);
            assets.prefabs[key] = &level;
        }
        references.Add(1, levels);
        environments = EnvironmentContainer(std::move(references), engine::AssetReference("tutorial"),
                                            engine::AssetReference("l1"));
        assets.prefabs["tutorial"] = &level;
        assets.prefabs["coin"] = &coin;

        // In each inner pair the first number is the mission level from which the bonus counts and
        // the second is the multiplier. At mission level 2 the weapon therefore gets 1.3, while
        // capacity, which starts at 3, is still at 1.
        weaponTable = fendrel::InteractableModifierSettings({{1, {2, 1.3f}}});
        statTable = fendrel::InteractableModifierSettings({{1, {2, 1.25f}}});
        capacityTable = fendrel::InteractableModifierSettings({{1, {3, 1.5f}}});
        // The containers are given the addresses of the tables, which is why the tables are
        // members and not locals of this constructor.
        weaponModifier = fendrel::InteractableModifierContainer({{1, &weaponTable}});
        statModifier = fendrel::InteractableModifierContainer({{1, &statTable}});
        capacityModifier = fendrel::InteractableModifierContainer({{1, &capacityTable}});

        pool.Construct(container);
        MakeSpawner();
        // Comes last: the spawner sits under an inactive scene until it is fully wired, so it
        // cannot start with parts missing. It reads the save only from the first frame on, which
        // leaves the test bodies time to edit the progress.
        scene.SetActive(true);
    }

    void MakeSpawner() {
        spawner = &engine::GameObject::Create("EnvironmentSpawner", &scene.GetTransform())
                       .AddComponent<fendrel::EnvironmentSpawner>();
        spawner->Construct(assets, save, container, pool, stats, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
        spawner->SetEnvironmentContainer(&environments);
        spawner->SetModifiers(&weaponModifier, &capacityModifier, &statModifier);
        spawner->SetCollectibleReferences(engine::AssetReference("coin"), engine::AssetReference("gem"));
    }

    void PassTutorial() {
        save.PersistentData().TutorialProgressData.PassedTutorialIds.push_back(
            fendrel::TutorialsManager::GameplayIntroTutorialId);
    }

    // Counts the spawner's direct children. Lent coins sit there as well, so the number stands for
    // levels only while no coin is out.
    size_t BuiltLevels() const { return spawner->GetTransform().ChildCount(); }

    // Everything the engine's objects use outlives the engine.
    HeldAssetManager assets;
    fendreltest::MemorySaveLoadService save;
    weapon_test::TableStats stats;
    EnvironmentContainer environments;
    fendrel::InteractableModifierSettings weaponTable, statTable, capacityTable;
    fendrel::InteractableModifierContainer weaponModifier, statModifier, capacityModifier;
    engine::Prefab level{"level", &BuildLevel};
    // The root is left inactive, so a coin that shows up active must have been switched on by the
    // spawner.
    engine::Prefab coin{"coin", [](engine::BuildContext& ctx, engine::GameObject& root) {
                            ctx.Add<fendrel::ResourceItem>(root);
                            ctx.SetActive(root, false);
                        }};
    engine::Engine engine;
    engine::Container container;
    engine::GameObject& project = engine::GameObject::Create("Project");
    fendrel::MainPool& pool = project.AddComponent<fendrel::MainPool>();
    // Created inactive, to hold back whatever is placed under it until the constructor has
    // finished.
    engine::GameObject& scene = engine::GameObject::Create("Scene", nullptr, false);
    fendrel::EnvironmentSpawner* spawner = nullptr;
};

TEST_F(EnvironmentSpawning, BuildsTheTutorialUntilItIsPassedWithMultipliersOfOne) {
    fendrel::ProgressData& progress = save.PersistentData().ProgressData;
    // The counters point far past the introduction, and mission level 3 would meet all three bonus
    // thresholds. The tutorial and the multipliers of 1 can therefore come only from the
    // introduction not being passed.
    progress.Chapter = 2;
    progress.Mission = 5;
    progress.MissionLevel = 3;
    progress.GlobalLevel = 9;
    engine.Frame(0.02f);  // the spawner's first frame
    engine.Frame(0.02f);
    EXPECT_EQ(assets.loaded, std::vector<std::string>{"tutorial"});
    EXPECT_EQ(spawner->LevelReference().RuntimeKey(), "tutorial");
    EXPECT_EQ(BuiltLevels(), 1u);
    EXPECT_EQ(spawner->GetWeaponMultiplier(), 1.0f);
    EXPECT_EQ(spawner->GetCapacityMultiplier(), 1.0f);
    EXPECT_EQ(spawner->GetStatMultiplier(), 1.0f);
    // The coins and pieces lent under the spawner in flight find room beside the level.
    EXPECT_GE(spawner->GetTransform().ChildCapacity(), 64u);

    engine::Destroy(spawner->GetGameObject());
    engine.Frame(0.02f);
    // Destroying the spawner is enough to release its template; no call to UnloadAssets is needed.
    EXPECT_EQ(assets.unloaded, std::vector<std::string>{"tutorial"});
}

TEST_F(EnvironmentSpawning, BuildsTheLevelOfTheGlobalCounterWithTheMissionLevelsMultipliers) {
    PassTutorial();
    fendrel::ProgressData& progress = save.PersistentData().ProgressData;
    progress.Chapter = 1;
    progress.Mission = 2;
    progress.MissionLevel = 2;  // a retry: the weapon and stat bonuses apply, the capacity one not yet
    // Mission 2 lies past the only key, 1, so that key's list is used at the same level: global
    // level 3 picks the third entry, "l3".
    progress.GlobalLevel = 3;
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    EXPECT_EQ(assets.loaded, std::vector<std::string>{"l3"});
    EXPECT_FLOAT_EQ(spawner->GetWeaponMultiplier(), 1.3f);
    EXPECT_FLOAT_EQ(spawner->GetStatMultiplier(), 1.25f);
    EXPECT_FLOAT_EQ(spawner->GetCapacityMultiplier(), 1.0f);

    // Takes down the built level and releases its template while the spawner itself lives on.
    spawner->UnloadAssets();
    engine.Frame(0.02f);
    EXPECT_EQ(assets.unloaded, std::vector<std::string>{"l3"});
    EXPECT_EQ(BuiltLevels(), 0u);
    // Released once: the spawner's own end has nothing left to release.
    engine::Destroy(spawner->GetGameObject());
    engine.Frame(0.02f);
    EXPECT_EQ(assets.unloaded.size(), 1u);
}

TEST_F(EnvironmentSpawning, ASpawnerGoneBeforeTheLoadEndsBuildsNothingAndReleasesTheTemplate) {
    // Set before the first frame, since that is when the spawner asks for its template.
    assets.hold = true;
    engine.Frame(0.02f);
    ASSERT_EQ(assets.loaded.size(), 1u);
    // The spawner goes while its load is still waiting, so the rest of the build has to notice
    // this when it resumes.
    engine::Destroy(spawner->GetGameObject());
    engine.Frame(0.02f);
    EXPECT_TRUE(assets.unloaded.empty());  // nothing was built yet

    assets.Release();
    engine.Frame(0.02f);
    // A load that ends late must still be paired with a release, or the template would stay loaded
    // with no owner left to free it.
    EXPECT_EQ(assets.unloaded, std::vector<std::string>{"tutorial"});
    // Neither the spawner nor a level built too late may be left under the scene.
    EXPECT_EQ(scene.GetTransform().ChildCount(), 0u);
}

TEST_F(EnvironmentSpawning, LendsPooledCoinsSetUpAndActiveThenHandsThemOverWhileOthersAreInFlight) {
    // Keeps the coin's template from arriving, so both requests below are open at the same time.
    assets.hold = true;
    std::vector<std::string> journal;
    // The callback writes down the coin's state at the moment it runs, which a check after the
    // task has ended could not show.
    engine::Task<fendrel::ResourceItem*> first = spawner->SpawnCoin(
        engine::Vector3(1, 0, 40), engine::Quaternion::Identity(), [&](fendrel::ResourceItem& item) {
            journal.push_back(
                std::string("created ") + (item.GetGameObject().ActiveSelf() ? "active" : "inactive") +
                (item.GetTransform().Parent() == &spawner->GetTransform() ? " under the spawner" : ""));
        });
    engine::Task<fendrel::ResourceItem*> second =
        spawner->SpawnCoin(engine::Vector3(-1, 0, 40), engine::Quaternion::Identity(), nullptr);
    engine.Frame(0.02f);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());

    // Ends the wait for the level and the coins together.
    assets.Release();
    engine.Frame(0.02f);
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    ASSERT_NE(first.Result(), nullptr);
    ASSERT_NE(second.Result(), nullptr);
    // Two requests made before the template arrived must not be handed the same pooled object.
    EXPECT_NE(first.Result(), second.Result());
    // There is a single entry because the second request passed no callback. The coin was already
    // active and under the spawner when the callback ran.
    EXPECT_EQ(journal, std::vector<std::string>{"created active under the spawner"});
    EXPECT_EQ(first.Result()->GetTransform().Position(), engine::Vector3(1, 0, 40));
    EXPECT_TRUE(second.Result()->GetGameObject().ActiveSelf());
    // The coin's template stays loaded: the level's is the only one a spawner releases.
    engine::Destroy(spawner->GetGameObject());
    engine.Frame(0.02f);
    EXPECT_EQ(std::count(assets.unloaded.begin(), assets.unloaded.end(), "coin"), 0);
}

}  // namespace
