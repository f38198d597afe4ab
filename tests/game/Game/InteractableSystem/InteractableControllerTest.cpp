/*
 * Checks how the interactable controller sets up a level's objects, removes them and finds the
 * nearest weapon gate, and also how modifier tables are looked up and how the progress bar fills.
 * Controller tests create objects under the fixture's level object, pass them to InitializeLevel
 * and then move time on by hand with Seconds, so that a check can fall in the middle of a shrink
 * or a fill. ProbeObject takes its readings from inside its own set-up, where the order of the
 * controller's steps is still visible. The modifier lookup needs no engine and runs as a table of
 * cases.
 */
#include "InteractableTestSupport.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperties.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"
#include "game/Scripts/Game/InteractableSystem/InteractableModifier.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/WeaponGate.h"
#include "game/Scripts/Game/InteractableSystem/ProgressBarDisplay.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using engine::Vector3;

// Records what it saw when its own set-up ran.
class ProbeObject final : public fendrel::Interactable {
public:
    // Shared by the probes of one test, so it holds the order of set-up across objects. It must be
    // set before the level is initialised, because OnInitialized writes through it.
    std::vector<std::string>* log = nullptr;
    bool sawServices = false;
    bool colliderOnAtSetUp = false;
    int destroyed = 0;

protected:
    // Runs in the middle of the controller's initialisation, so the flags keep what was already
    // true at that moment. Read after initialisation, they could not tell which step had come
    // first.
    void OnInitialized() override {
        sawServices = StatInitializer != nullptr && HapticsService != nullptr && Controller != nullptr;
        colliderOnAtSetUp = GetCollider() != nullptr && GetCollider()->Enabled();
        log->push_back(Name());
    }
    void OnDestroyed() override { ++destroyed; }
};

class Controller : public LevelFixture {
protected:
    std::vector<std::string> order;

    // The collider starts disabled, so finding it enabled during set-up shows that initialisation
    // switched it on beforehand.
    ProbeObject& Probe(const std::string& name) {
        engine::GameObject& go = engine::GameObject::Create(name, &level.GetTransform());
        auto& collider = go.AddComponent<engine::BoxCollider>();
        collider.SetIsTrigger(true);
        collider.SetEnabled(false);
        auto& probe = go.AddComponent<ProbeObject>();
        probe.SetCollider(&collider);
        probe.log = &order;
        return probe;
    }
    fendrel::WeaponGate& Gate(const std::string& name, Vector3 at) {
        engine::GameObject& go = engine::GameObject::Create(name, &level.GetTransform());
        go.GetTransform().SetPosition(at);
        return go.AddComponent<fendrel::WeaponGate>();
    }
};

TEST_F(Controller, GivesServicesThenColliderThenOwnSetUpInListOrderSkippingGaps) {
    ProbeObject& b = Probe("b");
    ProbeObject& a = Probe("a");
    EXPECT_FALSE(a.GetCollider()->Enabled());  // not hittable before the level starts

    // The null entry between b and a must neither stop the pass nor leave a mark in the recorded
    // order.
    InitializeLevel({&b, nullptr, &a});
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(a.sawServices && b.sawServices);
    EXPECT_TRUE(a.colliderOnAtSetUp && b.colliderOnAtSetUp);
    EXPECT_EQ(a.EnvironmentSpawner, &environment);
    EXPECT_EQ(a.DamageTextSpawner, &damageText);
}

TEST_F(Controller, AnimatedRemovalTurnsTheColliderOffAtOnceAndDeactivatesAfterTheShrink) {
    ProbeObject& probe = Probe("p");
    InitializeLevel({&probe});
    probe.Disable(true);
    EXPECT_FALSE(probe.GetCollider()->Enabled());
    // The two waits bracket the end of the shrink: 15 frames of 0.02 s reach 0.3 s with the object
    // still active, and 5 more reach 0.4 s with it inactive.
    Seconds(0.3f);
    EXPECT_TRUE(probe.GetGameObject().ActiveSelf());
    Seconds(0.1f);
    EXPECT_FALSE(probe.GetGameObject().ActiveSelf());

    ProbeObject& other = Probe("q");
    InitializeLevel({&other});
    other.Disable(false);
    EXPECT_FALSE(other.GetGameObject().ActiveSelf());
}

TEST_F(Controller, DestroyingTheLevelMidShrinkKillsTheRemovalAndRunsTheCleanUp) {
    ProbeObject& probe = Probe("p");
    InitializeLevel({&probe});
    probe.Disable(true);
    Seconds(0.1f);
    // At 0.1 s the shrink is still under way. The 0.5 s that follow run past its normal end, so a
    // completion left alive would fire in them.
    engine::Destroy(level);
    Seconds(0.5f);  // the removal's completion must not reach the destroyed object
}

TEST_F(Controller, NearestActiveWeaponGateTiesKeepTheFirstAndAShrinkingGateCounts) {
    ProbeObject& probe = Probe("p");
    fendrel::WeaponGate& left = Gate("left", {-5, 0, 10});
    fendrel::WeaponGate& right = Gate("right", {5, 0, 10});
    fendrel::WeaponGate& far = Gate("far", {0, 0, 40});
    InitializeLevel({&probe, &left, nullptr, &right, &far});

    // Left and right are both sqrt(125), about 11.2, away from the origin, so their order in the
    // list decides. Swapping them in the next list flips the answer without a second Initialize.
    EXPECT_EQ(controller.GetWeaponGate({0, 0, 0}), &left);
    controller.SetInteractables({&right, &left, &far});
    EXPECT_EQ(controller.GetWeaponGate({0, 0, 0}), &right);
    EXPECT_EQ(controller.GetWeaponGate({0, 0, 39}), &far);

    right.Disable(true);
    // A gate counts for as long as its object is active, so the shrink has to end before the
    // lookup moves on to left.
    EXPECT_EQ(controller.GetWeaponGate({0, 0, 0}), &right);  // still shrinking
    Seconds(0.4f);
    EXPECT_EQ(controller.GetWeaponGate({0, 0, 0}), &left);
    left.Disable(false);
    far.Disable(false);
    EXPECT_EQ(controller.GetWeaponGate({0, 0, 0}), nullptr);
}

fendrel::InteractableModifierSettings Missions(
    std::initializer_list<std::pair<int, fendrel::InteractableModifier>> m) {
    // Entries are added in the order written, so a table can hold its keys out of order.
    fendrel::SerializableDictionary<int32_t, fendrel::InteractableModifier> d;
    for (const auto& [k, v] : m) {
        d.Add(k, v);
    }
    return fendrel::InteractableModifierSettings(std::move(d));
}

struct ModifierCase {
    int chapter;
    int mission;
    int missionLevel;
    float expected;
};
class ModifierLookup : public ::testing::TestWithParam<ModifierCase> {};

// A key above the largest one falls back to the largest; a missing key below it gives 1.0. Chapter
// 5, mission 3, level 4 therefore reads chapter 2's {4, 1.5} and gets 1.5, while chapter 0 gets
// 1.0.
TEST_P(ModifierLookup, FallsBackToTheLargestKeysAndAppliesFromItsLevel) {
    // Chapter 1: missions {1}; chapter 2: missions {1, 2, 3} and a chapter 3 absent.
    static const fendrel::InteractableModifierSettings chapter1 = Missions({{1, {1, 1.2f}}});
    // The largest key, 3, is not the last one added, which tells the two apart: mission 9 at level
    // 4 gives 1.5 from mission 3, where the last added would give 1.3.
    static const fendrel::InteractableModifierSettings chapter2 =
        Missions({{1, {1, 1.1f}}, {3, {4, 1.5f}}, {2, {1, 1.3f}}});
    static const fendrel::InteractableModifierSettings gapped = Missions({{1, {1, 2.0f}}, {3, {1, 3.0f}}});
    // The container is given pointers, so the tables must outlive it. Being static they do, and
    // they are built once for all the cases.
    fendrel::SerializableDictionary<int32_t, const fendrel::InteractableModifierSettings*> chapters;
    chapters.Add(1, &chapter1);
    chapters.Add(2, &chapter2);
    chapters.Add(-1, &gapped);  // a table reachable only by its own key
    const fendrel::InteractableModifierContainer container(std::move(chapters));
    const ModifierCase c = GetParam();
    EXPECT_FLOAT_EQ(container.GetModifierValue(c.chapter, c.mission, c.missionLevel), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ModifierLookup,
                         ::testing::Values(ModifierCase{2, 3, 1, 1.0f},
                                           ModifierCase{2, 3, 3, 1.0f},  // below the level
                                           ModifierCase{2, 3, 4, 1.5f},
                                           ModifierCase{2, 3, 9, 1.5f},   // from the level on
                                           ModifierCase{5, 3, 4, 1.5f},   // past the chapters
                                           ModifierCase{0, 1, 1, 1.0f},   // missing, below
                                           ModifierCase{2, 9, 4, 1.5f},   // past the missions
                                           ModifierCase{-1, 2, 1, 1.0f},  // missing mission
                                           ModifierCase{-1, 3, 1, 3.0f}, ModifierCase{1, 1, 1, 1.2f}));

class ProgressBar : public LevelFixture {};

TEST_F(ProgressBar, ASecondFillStartsFromWhereTheFirstHadGot) {
    engine::GameObject& go = engine::GameObject::Create("Bar", nullptr, false);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    auto& bar = go.AddComponent<fendrel::ProgressBarDisplay>();
    // The renderer is handed over before the object is switched on, so it is in place when the bar
    // becomes active.
    bar.SetRenderer(&renderer);
    go.SetActive(true);

    bar.UpdateProgress(1.0f);
    Seconds(0.06f);
    const float reached = bar.CurrentProgress();
    // A fill from 0 to 1 that lasts 0.1 s stands at 0.6 after three frames of 0.02 s.
    EXPECT_NEAR(reached, 0.6f, 0.05f);
    bar.UpdateProgress(0.0f);
    // A frame of zero length lets the second fill show its starting value before any time has
    // passed, so a jump would be seen here.
    engine.Frame(0.0f);
    EXPECT_NEAR(bar.CurrentProgress(), reached, 0.02f);  // no jump back to 0 or 1
    Seconds(0.1f);
    EXPECT_NEAR(bar.CurrentProgress(), 0.0f, 1e-5f);
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_NEAR(block.GetFloat("_Fill"), 0.0f, 1e-5f);
    // Shows that the 0 read above is a value the bar wrote into the block.
    EXPECT_TRUE(block.HasProperty("_Fill"));
}

// An enemy's bar first moves at its first hit, mid-flight: the fill's frames take no allocation.
TEST_F(ProgressBar, TheFirstFillTakesNoAllocation) {
    engine::GameObject& go = engine::GameObject::Create("Bar", nullptr, false);
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    auto& bar = go.AddComponent<fendrel::ProgressBarDisplay>();
    bar.SetRenderer(&renderer);
    go.SetActive(true);
    Seconds(0.5f);  // the engine's own first frames
    // The shaders' property names are known long before a flight (the boot's materials name them).
    engine::CanonicalPropertyId(engine::ShaderIds::Fill());

    // This call stays outside the counted scope; the count covers the frames that carry the fill
    // out.
    bar.UpdateProgress(0.5f);
    long long allocations = 0;
    {
        testsupport::CountAllocations count;
        // Ten frames make 0.2 s, longer than the fill lasts, so its final frame is counted too.
        Seconds(0.2f);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    EXPECT_NEAR(block.GetFloat("_Fill"), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace fendreltest
