/*
 * Spins a skill roulette over scripted deals and checks the weighted pick, the filling and
 * wrapping of the tape, and the moment the picked skill is handed over. The fixture builds a
 * window with a tape inside it, and a test queues a deal before Initialize or StartSpin draws from
 * it. Frames of 0.05 s then carry the spin through a race, one hand-over to the skills and a glide
 * onto the pick. The scripted skills record the draws and hand-overs, which the tests compare with
 * the state of the display.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Scripts/UI/Displays/StartSkillSelectionDisplay.h"
#include "tests/game/Game/SkillSystem/SkillTestContent.h"
#include "tests/game/UI/Support/PitStopTestSupport.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using namespace fendrel;

// Width of one place on the tape and also its spacing, so item i is centred when the tape stands
// at -100 * i. Half the window, 75, bounds the tape's position while it races.
constexpr float kItem = 100.0f;
constexpr float kWindow = 150.0f;

// Fixture with three skills, A, B and C, and a display ready to be initialized. Tests reach the
// spin through Start, or call the display directly for the parts that need no spin.
class Roulette : public SkillFixture {
protected:
    Roulette() {
        for (const char* id : {"A", "B", "C"}) {
            // The settings are added before Open and loaded after it, so the two loops cannot be
            // merged into one.
            AddSettings(id, SkillJson({.id = id}));
        }
        Open();
        for (const char* id : {"A", "B", "C"}) {
            skills.settings[id] = Load<SkillSettings>(id);
        }
        engine::GameObject& root = uitest::UiObject(nullptr, "roulette");
        auto& window = static_cast<engine::ui::RectTransform&>(
            uitest::UiObject(&root.GetTransform(), "window").GetTransform());
        window.SetSizeDelta({kWindow, kItem});
        content = &static_cast<engine::ui::RectTransform&>(uitest::UiObject(&window, "tape").GetTransform());
        display = &root.AddComponent<StartSkillSelectionDisplay>();
        // Only A is rigged, so a rigged draw can be recognised by the list it was asked for.
        display->SetParts({.itemViewPrefab = &uitest::BareItemPrefab(),
                           .contentRect = content,
                           .viewRect = &window,
                           .riggedSkills = {skills.settings["A"]}});
        StartSkillSelectionDisplay::Tuning tuning;
        // Only the spacing is changed. The frame counts in the tests rest on the default
        // durations, so a change to those defaults means counting again.
        tuning.spacing = kItem;
        display->SetTuning(tuning);
        display->SetRandom(&random);
    }

    // Twenty entries, each skill at several levels.
    static std::vector<SkillInfo> Twenty() {
        std::vector<SkillInfo> infos;
        for (int i = 0; i < 20; ++i) {
            // Skills repeat every 3 entries and levels every 7, so a pair would first repeat after
            // 21. All twenty are different: entry 0 is A at level 1, entry 4 is B at level 5,
            // entry 19 is B at level 6.
            infos.emplace_back(std::string(1, static_cast<char>('A' + i % 3)), 1 + i % 7);
        }
        return infos;
    }
    // The level and the deal are set first because Initialize already draws the tape and starts
    // spinning.
    void Start(int globalLevel, std::vector<SkillInfo> deal = Twenty()) {
        Data().ProgressData.GlobalLevel = globalLevel;
        skills.deals.push_back(std::move(deal));
        display->Initialize(skills, save);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(0.05f);
        }
    }
    // Every item has the same skill, so only the level can affect which one is picked.
    std::vector<SkillItemView*> Items(const std::vector<int>& levels) {
        std::vector<SkillItemView*> items;
        for (int level : levels) {
            auto* item = uitest::BareItemPrefab().InstantiateWithoutInjection().GetComponent<SkillItemView>();
            item->Initialize(nullptr, *skills.settings["A"], level);
            items.push_back(item);
        }
        return items;
    }

    uitest::ScriptedSkills skills;
    // A fixed seed keeps the picks the same from run to run.
    engine::Random random{7};
    StartSkillSelectionDisplay* display = nullptr;
    engine::ui::RectTransform* content = nullptr;
};

TEST_F(Roulette, PickRandomWalksTheLevelWeights) {
    ScriptedRandom scripted;
    display->SetRandom(&scripted);
    const std::vector<SkillItemView*> levels = Items({1, 2, 3, 4, 5, 6, 7});
    // Level 1 weighs 50 and level 7 weighs 0.5, and these rolls fit a total of 100. A roll of 0.5
    // reaches exactly 50 and still belongs to level 1, while 0.51 passes on to level 2. Level 7
    // begins above 99.5, so 0.99 stops at level 6 and 0.9951, which is 99.51, reaches it.
    const struct {
        float r;
        size_t picked;
    } cases[] = {{0.0f, 0}, {1.0f, 6}, {0.5f, 0}, {0.51f, 1}, {0.99f, 5}, {0.9951f, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        scripted.floats = {c.r};
        EXPECT_EQ(display->PickRandom(levels), levels[c.picked]);
    }
    EXPECT_EQ(display->PickRandom({}), nullptr);
}

TEST_F(Roulette, LevelsOutsideOneToSevenWeighAsTheNearest) {
    EXPECT_EQ(display->LevelWeight(9), display->LevelWeight(7));
    EXPECT_FLOAT_EQ(display->LevelWeight(7), 0.5f);
    // Levels are clamped, not rejected: 9 weighs as 7, while 0 and -4 weigh as 1.
    EXPECT_EQ(display->LevelWeight(0), display->LevelWeight(1));
    EXPECT_EQ(display->LevelWeight(-4), 50.0f);
    // The curve must meet both ends, or the glide would jump at its start or stop beside the pick.
    // An ease-out-back curve passes its target in between, so values above 1 on the way are
    // normal.
    EXPECT_FLOAT_EQ(StartSkillSelectionDisplay::EaseOutBack(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(StartSkillSelectionDisplay::EaseOutBack(0.0f), 0.0f);
}

TEST_F(Roulette, ANewPlayersTapeComesFromTheRiggedSkills) {
    Start(6);
    EXPECT_EQ(skills.riggedWith.size(), 1u);
    EXPECT_EQ(skills.riggedWith[0], std::vector<const SkillSettings*>{skills.settings["A"]});
    EXPECT_EQ(skills.drawn, std::vector<int32_t>{20});
    // The limit lies between 6 and 7. The second draw adds to `drawn` but not to `riggedWith`, so
    // it came from the ordinary skills.
    Data().ProgressData.GlobalLevel = 7;
    skills.deals.push_back(Twenty());
    display->StartSpin();
    EXPECT_EQ(skills.riggedWith.size(), 1u);
    EXPECT_EQ(skills.drawn.size(), 2u);
}

TEST_F(Roulette, TheTapeHoldsElevenDifferentEntriesAndWrapsWhileItRaces) {
    Start(7);
    ASSERT_EQ(display->Views().size(), 11u);
    EXPECT_EQ(display->FilledCount(), 11u);
    // Sorting the pairs of skill and level puts equal ones side by side, where adjacent_find would
    // see them. The same skill may appear several times at different levels.
    std::vector<std::pair<std::string, int>> seen;
    for (const auto& view : display->Views()) {
        seen.emplace_back(view->SkillId(), view->SkillLevel());
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());

    const float total = kItem * 11.0f;
    engine::Time::SetTimeScale(0.0f);
    // 59 frames are 2.95 s, just short of the hand-over. Throughout them the tape stays above
    // -1100, the length of its eleven places, and at or below -75, so it must wrap instead of
    // running off. The time scale of 0 shows that the spin uses real time.
    for (int i = 0; i < 59; ++i) {
        engine.Frame(0.05f);
        const float x = content->LocalPosition().x;
        EXPECT_GT(x, -total) << "frame " << i;
        EXPECT_LE(x, -kWindow * 0.5f) << "frame " << i;
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(skills.applied.empty());
}

TEST_F(Roulette, OneHandOverThenTheGlideEndsExactlyOnThePick) {
    engine::Time::SetTimeScale(0.0f);
    Start(7);
    // 3.2 s is past the hand-over but before the glide is given its time, so the skill is applied
    // without waiting for the tape to stop.
    Frames(64);
    ASSERT_EQ(skills.applied.size(), 1u);
    SkillItemView* picked = display->SelectedItemView();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(skills.applied[0], (std::vector<SkillInfo>{{picked->SkillId(), picked->SkillLevel()}}));
    Frames(22);
    engine::Time::SetTimeScale(1.0f);
    const auto& views = display->Views();
    const auto at =
        std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.Get() == picked; });
    const float index = static_cast<float>(at - views.begin());
    // Compared exactly, so the glide must finish on the target itself. A pick at index 3 has to
    // leave the tape at -300.
    EXPECT_EQ(content->AnchoredPosition().x, index * -kItem);
    EXPECT_FALSE(display->IsSpinning());
    EXPECT_EQ(skills.applied.size(), 1u);
}

TEST_F(Roulette, AStartSpinMidSpinStartsOver) {
    Start(7);
    // 1.5 s into the first spin, before its hand-over.
    Frames(30);
    skills.deals.push_back(Twenty());
    display->StartSpin();
    Frames(50);  // 4 s after the first start, 2.5 s after the second
    EXPECT_TRUE(skills.applied.empty());
    // 3.1 s after the second start, so its hand-over has come. The first spin's would have shown
    // in the check above, and the last frames make sure that no second one follows.
    Frames(12);
    EXPECT_EQ(skills.applied.size(), 1u);
    Frames(30);
    EXPECT_EQ(skills.applied.size(), 1u);
}

TEST_F(Roulette, FewerEntriesFillWhatExistsAndNoneDoesNotSpin) {
    Start(7, {{"A", 1}, {"B", 2}, {"C", 3}, {"A", 4}});
    EXPECT_EQ(display->FilledCount(), 4u);
    int shown = 0;
    // The display still has more views than entries. Those past the fourth are switched off, so
    // the spin cannot stop on an empty one.
    for (size_t i = 0; i < display->Views().size(); ++i) {
        const bool active = display->Views()[i]->GetGameObject().ActiveSelf();
        shown += active ? 1 : 0;
        EXPECT_EQ(active, i < 4) << i;
    }
    EXPECT_EQ(shown, 4);
    Frames(64);
    ASSERT_EQ(skills.applied.size(), 1u);

    // Capturing starts before StartSpin, because the warning is written during that call.
    engine::LogCapture log;
    skills.deals.push_back({});
    display->StartSpin();
    EXPECT_FALSE(display->IsSpinning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "does not spin"));
    // 4.5 s is longer than a whole spin, and the single hand-over still counted is the one from
    // the first deal.
    Frames(90);
    EXPECT_EQ(skills.applied.size(), 1u);
}

}  // namespace
}  // namespace fendreltest
