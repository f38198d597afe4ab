/*
 * Drives the skill controller through slots, activation, release, late loads and teardown, then
 * the skill views on a model and the validation of template references. Most tests apply a list of
 * skills, activate, and compare the shared journal and the active list with what is expected.
 * Loads can be held back to choose the order in which they end. Destruction and resumed loads need
 * a frame to take effect, so frames are run between such steps and the checks.
 */
#include "tests/game/Game/SkillSystem/SkillFlightSupport.h"

#include "engine/assets/Registries.h"
#include "game/Scripts/Game/SkillSystem/SkillView.h"

#include <gmock/gmock.h>

namespace fendreltest {
namespace {

using fendrel::SkillInfo;

class SkillCycle : public SkillFlight {
protected:
    // Fills exactly the given slots of five with skill "c" at level 1, index back at 0.
    void Fill(const std::vector<int>& filled) {
        // Emptying first matters because the table reuses one controller: slots filled by an
        // earlier row would otherwise stay in the cycle.
        controller.UnEquipAllSlot();
        for (int slot : filled) {
            controller.EquipSkill(slot, SkillInfo("c", 1));
        }
        controller.ResetSkillIndex();
    }
    // The index is read after each activation, so an entry names the slot that comes next, not the
    // one just activated.
    std::vector<int> Indices(int activations) {
        std::vector<int> seen;
        for (int i = 0; i < activations; ++i) {
            controller.ActivateSkill();
            seen.push_back(controller.CurrentSkillIndex());
        }
        return seen;
    }
};

TEST_F(SkillCycle, MovesToTheNextFilledSlotAndWrapsAround) {
    struct Case {
        std::vector<int> filled;
        std::vector<int> indices;  // after each activation
    };
    const std::vector<Case> cases = {
        {{}, {0, 0}},                  // nothing filled: nothing made, the index stays 0
        {{3}, {3, 3, 3}},              // from 0 to 3, then back to itself
        {{0, 2, 3}, {2, 3, 0, 2, 3}},  // 0, 2, 3, 0, 2 activated
    };
    for (const Case& c : cases) {
        Fill(c.filled);
        EXPECT_EQ(Indices(static_cast<int>(c.indices.size())), c.indices);
    }
    // Empties the slots and releases whatever the table rows left active; two more activations
    // must then add nothing to the list.
    Fill({});
    controller.ReleaseSkillsOnDestroy();
    Indices(2);
    EXPECT_TRUE(controller.ActiveSkills().empty());
}

TEST_F(SkillCycle, TheRunsSkillsRefillTheSlotsAndASixthAppendsASlot) {
    int updates = 0;
    engine::Subscription sub = controller.OnSkillsUpdated().Subscribe([&] { ++updates; });
    // Six skills meet five slots, so the last one gets a new slot at index 5. "a" appears twice
    // and keeps two separate slots. The whole list raises one update, not one for each slot.
    skills->ApplySelectedSkills({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"a", 6}});
    ASSERT_EQ(controller.SkillSlots().size(), 6u);
    EXPECT_EQ(controller.SkillSlots()[5].SkillInfo()->Level, 6);
    EXPECT_EQ(controller.CurrentSkillIndex(), 0);
    EXPECT_EQ(updates, 1);
    // A shorter list empties the slots it does not use but does not remove them, so the count
    // stays at six.
    skills->ApplySelectedSkills({{"c", 1}});
    EXPECT_EQ(controller.SkillSlots().size(), 6u);
    EXPECT_FALSE(controller.SkillSlots()[0].Empty());
    EXPECT_TRUE(controller.SkillSlots()[1].Empty());
}

TEST_F(SkillCycle, ActivationMakesTheSkillAtTheSlotsLevelAndListsIt) {
    skills->ApplySelectedSkills({{"c", 3}});
    controller.ActivateSkill();
    ASSERT_EQ(ActiveIds(), (std::vector<std::string>{"c"}));
    fendrel::Skill* skill = nullptr;
    ASSERT_TRUE(controller.TryGetActiveSkill("c", skill));
    EXPECT_EQ(skill->Level(), 3);
    EXPECT_EQ(skill->Controller(), &controller);
    EXPECT_EQ(skill->GetTransform().Parent(), &player.GetTransform());
    EXPECT_EQ(skill->GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:activate"}));
    // A failed lookup also overwrites the output with null, so the pointer found earlier does not
    // linger.
    EXPECT_FALSE(controller.TryGetActiveSkill("a", skill));
    EXPECT_EQ(skill, nullptr);
    controller.ActivateSkill();  // stackable: a second one beside the first
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"c", "c"}));
}

TEST_F(SkillCycle, ANonStackableSkillReleasesItsOlderInstanceFirst) {
    skills->ApplySelectedSkills({{"a", 1}});
    controller.ActivateSkill();
    controller.ActivateSkill();
    // "a" is authored as non-stackable. The old instance is cancelled and released before the new
    // one activates, so the two are never active together.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:activate", "a:cancel", "a:release", "a:activate"}));
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(LentUnder(player), 1u);
}

TEST_F(SkillCycle, ASkillWithoutATemplateMakesNothingYetMovesOn) {
    engine::LogCapture log;
    int updates = 0;
    engine::Subscription sub = controller.OnSkillsUpdated().Subscribe([&] { ++updates; });
    skills->ApplySelectedSkills({{"bare", 1}, {"c", 1}});
    // Applying the skills raises an update of its own; the reset leaves just the one that comes
    // from the activation.
    updates = 0;
    controller.ActivateSkill();
    EXPECT_TRUE(controller.ActiveSkills().empty());
    // The index moves on to "c", so a skill that cannot be made does not hold up the cycle.
    EXPECT_EQ(controller.CurrentSkillIndex(), 1);
    EXPECT_EQ(updates, 1);
    int lines = 0;
    for (const auto& line : log.Lines()) {
        lines += line.text.find("'bare'") != std::string::npos ? 1 : 0;
    }
    // The missing template is reported once, in a single line naming the skill.
    EXPECT_EQ(lines, 1);
}

TEST_F(SkillCycle, ReleaseRunsTheSkillsStepsInOrderAndReturnsIt) {
    skills->ApplySelectedSkills({{"c", 1}});
    controller.ActivateSkill();
    fendrel::Skill* skill = controller.ActiveSkills().front().Get();
    engine::Subscription released = skill->OnSkillRelease.Subscribe([&](fendrel::Skill& s) {
        // Recorded inside the event, to show that listeners run after the skill's own cancel and
        // release, when the instance is already idle in the pool.
        journal.push_back(std::string("event, pooled ") + (s.IsPooledIdle() ? "yes" : "no"));
    });
    journal.clear();
    skill->RequestRelease();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:cancel", "c:release", "event, pooled yes"}));
    EXPECT_TRUE(controller.ActiveSkills().empty());
    // The pointer can still be read because release returns the instance to the pool instead of
    // destroying it. It comes back inactive and without its aircraft.
    EXPECT_EQ(skill->GetAircraft(), nullptr);
    EXPECT_FALSE(skill->GetGameObject().ActiveSelf());
}

TEST_F(SkillCycle, ActivatingAnInactiveSkillReleasesIt) {
    skills->ApplySelectedSkills({{"c", 1}});
    controller.ActivateSkill();
    fendrel::Skill* skill = controller.ActiveSkills().front().Get();
    // With its object switched off, the skill gets no second activate callback. Activate cancels
    // and releases it instead, which also takes it off the controller's list.
    skill->GetGameObject().SetActive(false);
    journal.clear();
    skill->Activate();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:cancel", "c:release"}));
    EXPECT_TRUE(controller.ActiveSkills().empty());
}

TEST_F(SkillCycle, LoadsFinishingOutOfOrderListTheSkillsAsTheyArrive) {
    // Must be set before the activations, as the asset manager looks at it when each load starts.
    assets.deferred = true;
    skills->ApplySelectedSkills({{"c", 1}, {"d", 1}});
    controller.ActivateSkill();
    controller.ActivateSkill();
    ASSERT_EQ(assets.pending.size(), 2u);
    // Waiting loads are kept in the order they were asked for, so 1 is "d" and 0 is "c". Finishing
    // one does not shift the other, and the frame after each lets the waiting code go on.
    assets.Finish(1);
    Frames(1);
    assets.Finish(0);
    Frames(1);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"d", "c"}));
}

TEST_F(SkillCycle, AControllerGoneMidLoadTakesNothingFromThePool) {
    assets.deferred = true;
    skills->ApplySelectedSkills({{"c", 1}});
    controller.ActivateSkill();
    ASSERT_EQ(assets.pending.size(), 1u);
    // The frame carries out the destruction while the load is still waiting, so the template
    // arrives when its parent no longer exists.
    engine::Destroy(player);
    Frames(1);
    assets.Finish(0);
    Frames(2);
    std::vector<FixtureSkill*> anywhere;
    // An instance could sit in the scene or under the project's pool, so both are searched,
    // inactive objects included.
    scene.GetComponentsInChildren(anywhere, true);
    project.GetComponentsInChildren(anywhere, true);
    EXPECT_TRUE(anywhere.empty()) << "no instance was made for a parent that is gone";
    EXPECT_TRUE(journal.empty());
}

TEST_F(SkillCycle, DestroyingAControllerNeverInitialisedIsSafe) {
    // This controller never gets Initialize, so it has no skill collection and no spawner.
    // Activating, releasing and destroying it must all work without them.
    auto& idle = engine::GameObject::Create("Idle").AddComponent<fendrel::SkillController>();
    idle.ActivateSkill();
    idle.ReleaseSkillsOnDestroy();
    engine::Destroy(idle.GetGameObject());
    Frames(1);
    // Applied after the controller is gone, so that the collection's update runs without it.
    skills->ApplySelectedSkills({{"c", 1}});
}

TEST_F(SkillCycle, UnloadingReleasesTheSkillPoolsThenEveryTemplate) {
    skills->ApplySelectedSkills({{"c", 1}, {"d", 1}});
    controller.ActivateSkill();
    controller.ActivateSkill();
    controller.ReleaseSkillsOnDestroy();
    // The controller gives back its skills in the order they were activated, each cancelled before
    // it is released. This happens before the spawner unloads, so the pools hold idle instances by
    // then.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:activate", "d:activate", "c:cancel", "c:release",
                                                 "d:cancel", "d:release"}));
    spawner.UnloadAssets();
    EXPECT_EQ(assets.unloaded, (std::vector<std::string>{"tmpl_c", "tmpl_d"}));
    EXPECT_TRUE(spawner.LoadedAssetReferences().empty());
    std::vector<FixtureSkill*> idle;
    project.GetComponentsInChildren(idle, true);
    scene.GetComponentsInChildren(idle, true);
    // Pooled instances disappear on the next frame. The list is cleared before the last search
    // because the pointers found earlier may refer to destroyed objects.
    Frames(1);
    idle.clear();
    project.GetComponentsInChildren(idle, true);
    EXPECT_TRUE(idle.empty()) << "the idle skills were destroyed with their pools";
}

TEST_F(SkillCycle, TheCacheSharesOneCreationPerSkill) {
    const fendrel::SkillSettings& c = *skills->GetSkillSettings("c");
    // Both requests are made before a frame passes. The second must join the first and not make
    // another instance, though "c" is stackable and two activations would give two.
    engine::Task<fendrel::Skill*> first = controller.GetSkill(c, &player.GetTransform());
    engine::Task<fendrel::Skill*> second = controller.GetSkill(c, &player.GetTransform());
    Frames(1);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
}

// A model with the twelve groups, each the look of one skill at levels 1 to 3.
class SkillModelViews : public SkillFlight {
protected:
    fendrel::SkillView& Model(const std::vector<std::string>& groupIds) {
        engine::GameObject& model = engine::GameObject::Create("Model", &player.GetTransform());
        auto& view = model.AddComponent<fendrel::SkillView>();
        // Fills the groups in enum order: groupIds[0] goes to group 0, and so on. Groups beyond
        // the given ids get null settings but still have their three looks.
        for (size_t i = 0; i < fendrel::SkillView::GroupCount; ++i) {
            std::vector<engine::Ref<engine::GameObject>> levels;
            for (int level = 1; level <= 3; ++level) {
                engine::GameObject& look =
                    engine::GameObject::Create("L" + std::to_string(level), &model.GetTransform(), false);
                // A scale of 2 lets a test tell the authored scale from the default of 1 once the
                // look has popped in.
                look.GetTransform().SetLocalScale(engine::Vector3::One() * 2.0f);
                levels.emplace_back(&look);
            }
            const std::string id = i < groupIds.size() ? groupIds[i] : "";
            view.GroupAt(static_cast<fendrel::SkillView::Group>(i))
                .Set(id.empty() ? nullptr : skills->GetSkillSettings(id), std::move(levels));
        }
        return view;
    }
};

TEST_F(SkillModelViews, LevelsSelectTheirViewAndZeroKeepsTheSelection) {
    fendrel::SkillView& view = Model({"a", "b", "c"});
    view.Initialize();
    // "c" is the third id given to the model, and Stuntman is the third group.
    fendrel::SkillViewGroup& group = view.GroupAt(fendrel::SkillView::Group::Stuntman);
    view.ShowSkill("c", 2);
    // Levels count from 1 and views from 0, so level 2 selects Views()[1]. Level 0 keeps that
    // choice, and 9 is capped to the last view, Views()[2].
    EXPECT_EQ(group.Current(), &group.Views()[1]->GetTransform());
    EXPECT_TRUE(group.Views()[1]->ActiveSelf());
    view.ShowSkill("c", 0);
    EXPECT_EQ(group.Current(), &group.Views()[1]->GetTransform());
    view.ShowSkill("c", 9);
    EXPECT_EQ(group.Current(), &group.Views()[2]->GetTransform());
    EXPECT_FALSE(group.Views()[1]->ActiveSelf());
    // Thirty frames of 1/60 come to half a second, enough for the look to reach its full scale.
    // Hiding is also given time before the object is expected to be inactive.
    Frames(30);
    EXPECT_FLOAT_EQ(group.Current()->LocalScale().x, 2.0f) << "popped in to its authored scale";
    view.HideSkill("c");
    Frames(30);
    EXPECT_FALSE(group.Views()[2]->ActiveSelf());
    EXPECT_FALSE(view.IsShown("c"));
    // An id without a group is ignored: nothing is shown and nothing fails.
    view.ShowSkill("nobody", 1);
    EXPECT_FALSE(view.IsShown("nobody"));
}

TEST_F(SkillModelViews, ARepeatedOrMissingIdIsLoggedAndTheFirstGroupKeepsIt) {
    fendrel::SkillView& view = Model({"a", "", "a", "b"});
    engine::LogCapture log;
    view.Initialize();
    // Of the twelve groups only the first and the fourth register an id, which leaves ten
    // warnings.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 10) << "a missing id, a repeat, eight groups left empty";
    view.ShowSkill("a", 1);
    EXPECT_TRUE(view.GroupAt(fendrel::SkillView::Group::GreedyWings).Views()[0]->ActiveSelf());
    // The third group repeats "a" and must stay hidden, since the id belongs to the group that
    // took it first.
    EXPECT_FALSE(view.GroupAt(fendrel::SkillView::Group::Stuntman).Views()[0]->ActiveSelf());
    EXPECT_EQ(view.GetAnchor("a"), view.GroupAt(fendrel::SkillView::Group::GreedyWings).Views()[0].Get());
    EXPECT_EQ(view.GetAnchor("zzz"), nullptr);
}

TEST_F(SkillModelViews, TheControllerShowsAndHidesTheGroupOfItsActiveSkills) {
    fendrel::SkillView& view = Model({"a", "b", "c"});
    // The fixture has already initialised the controller without a view, so it is initialised
    // again once the view is set.
    controller.SetSkillView(&view);
    controller.Initialize(nullptr, *skills, spawner);
    skills->ApplySelectedSkills({{"c", 3}, {"bare", 1}});
    controller.ActivateSkill();
    EXPECT_TRUE(view.IsShown("c"));
    controller.ActivateSkill();  // no template, no group: nothing shown, nothing breaks
    // The cycle is back at slot 0, so this makes a second "c". The group may hide only when the
    // last "c" is released.
    controller.ActivateSkill();
    controller.ReleaseSkill(controller.ActiveSkills().front().Get());
    EXPECT_TRUE(view.IsShown("c")) << "another c is still active";
    controller.ReleaseSkill(controller.ActiveSkills().front().Get());
    EXPECT_FALSE(view.IsShown("c"));
}

}  // namespace
}  // namespace fendreltest

namespace fendreltest {
namespace {

class SkillTemplates : public SkillFixture {
protected:
    SkillTemplates() {
        // The registry is shared beyond this fixture, so the destructor takes both names out again
        // and later tests do not find them.
        engine::PrefabRegistry::Register(
            "test_skill_template",
            [](engine::BuildContext& ctx, engine::GameObject& root) { ctx.Add<FixtureSkill>(root); });
        engine::PrefabRegistry::Register("test_plain_template",
                                         [](engine::BuildContext&, engine::GameObject&) {});
    }
    ~SkillTemplates() override {
        engine::PrefabRegistry::Unregister("test_skill_template");
        engine::PrefabRegistry::Unregister("test_plain_template");
    }
    void Skill(const std::string& id, const std::string& reference) {
        std::string json = SkillJson({.id = id});
        // Inserts the key right after the opening brace, so {"x": 1} becomes {"_assetReference":
        // "ref", "x": 1}. The trailing comma relies on the JSON having at least one key already.
        json.insert(1, R"("_assetReference": ")" + reference + R"(", )");
        AddSettings(id, json);
    }
    std::vector<std::string> TemplateProblems() {
        std::vector<std::string> found;
        // Keeps only the problems about template references, so that other complaints about these
        // small settings do not change the count.
        for (const std::string& problem : Validate().problems) {
            if (problem.find("_assetReference") != std::string::npos) {
                found.push_back(problem);
            }
        }
        return found;
    }
};

TEST_F(SkillTemplates, ASkillNamesAnEmptyReferenceOrATemplateWhoseRootIsASkill) {
    AddPrefab("tmpl_good", "test_skill_template");
    AddPrefab("tmpl_plain", "test_plain_template");
    Skill("fine", "tmpl_good");
    Skill("plain", "tmpl_plain");
    Skill("lost", "tmpl_nowhere");
    Skill("settings", "op_add");
    AddSettings("bare", SkillJson({.id = "bare"}));
    const std::vector<std::string> problems = TemplateProblems();
    // "fine" has a proper template and "bare" names none, so both pass. "plain", "lost" and
    // "settings" give one problem each.
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems, ::testing::Contains(::testing::AllOf(
                              ::testing::HasSubstr("settings/lost.json"),
                              ::testing::HasSubstr("'tmpl_nowhere' is not in the catalogue"))));
    EXPECT_THAT(problems,
                ::testing::Contains(::testing::AllOf(::testing::HasSubstr("settings/plain.json"),
                                                     ::testing::HasSubstr("whose root is a Skill"))));
    EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr("'op_add' is a settings asset")));
}

}  // namespace
}  // namespace fendreltest
