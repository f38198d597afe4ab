/*
 * Checks the loot screen's views against fakes for loot, stats, chapters, rendering and sound. The
 * LootRows tests fill the fake loot and the income, build a view through Rows(), then compare its
 * labels with what reached the inventory. The LootBox tests call Stage() and then Box(), whose
 * Initialize requests the render, and read the view's events from one ordered list. Setting the
 * time scale to 0 tells game time from real time: rows fade on the first, box sounds follow the
 * second.
 */
#include "engine/core/Time.h"
#include "engine/di/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/ChapterSystem/IChapterManager.h"
#include "game/Scripts/Game/ChapterSystem/MissionSettings.h"
#include "game/Scripts/Game/LootSystem/ILootManager.h"
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/LootViewSystem/LootItemView.h"
#include "game/Scripts/UI/LootViewSystem/LootItemsContainerView.h"
#include "game/Scripts/Utilities/InventorySystem/ItemTransfer.h"
#include "tests/game/Support/MetaGameFixture.h"

#include <cmath>
#include "tests/game/UI/Support/CardViewTestSupport.h"
#include "tests/game/UI/Support/LootTestSupport.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using namespace fendrel;
using uitest::CreditingLootManager;
using uitest::IncomeStats;
using uitest::OneMission;
using uitest::TimedSfx;
using uitest::UiPart;

void BuildRow(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& row = ctx.Add<LootItemView>(root);
    row.SetParts({.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root),
                  .label = &ctx.Add<engine::ui::Text>(
                      ctx.CreateWith<engine::ui::RectTransform>("label", &root.GetTransform()))});
}

class LootRows : public MetaGameFixture {
protected:
    // A win's mission rewards 5 gems and 7 coins.
    LootRows() {
        // The order matters: the labels are expected as x5 and then x7, and the last check of the
        // table reads the coins at index 1.
        AddSettings("mission", R"({"$type": "MissionSettings", "_rewards": [
            {"Item": "item_gem", "Rarity": "Common", "Amount": 5},
            {"Item": "item_coin", "Rarity": "Common", "Amount": 7}]})");
        Open();
        chapters.mission = Load<MissionSettings>("mission");
    }
    LootEntry Entry(const std::string& item, int32_t amount) { return {Item(item), Rarity::Common, amount}; }
    // Initialize builds the rows and pays out the credits at once, so loot.collected and
    // stats.income must be set before this call. Each call makes a new view and, for a win,
    // credits the inventory again.
    LootItemsContainerView& Rows(bool isWin) {
        LootItemsContainerView& view = UiPart<LootItemsContainerView>(nullptr, "rows");
        view.SetParts({.content = &view.GetTransform(),
                       .lootItemViewPrefab = &rowPrefab,
                       .coinItem = Item("item_coin")});
        view.Initialize(ui, loot, stats, chapters, isWin);
        return view;
    }
    std::vector<std::string> Labels(const LootItemsContainerView& view) {
        std::vector<std::string> labels;
        for (const auto& row : view.Rows()) {
            labels.push_back(row->GetParts().label->GetText());
        }
        return labels;
    }

    engine::Prefab rowPrefab{"row_loot", &BuildRow, engine::RootTransform<engine::ui::RectTransform>{}};
    uitest::RecordingUIManager ui;
    CreditingLootManager loot{inventory};
    IncomeStats stats;
    OneMission chapters;
};

TEST_F(LootRows, RowsAndCreditsTable) {
    struct Case {
        const char* name;
        bool isWin;
        float income;
        std::vector<std::pair<std::string, int32_t>> collected;
        std::vector<std::string> rows;
        int64_t gems, coins;  // what the screen credits
    };
    // With an income of 1.5, 7 coins are shown as 7 * 1.5 = 10.5, floored to 10, but the screen
    // credits just the bonus of 3. The reward and the collected coins earn it once each, so 3 + 3
    // = 6. Collected gems are listed without being credited.
    const std::vector<Case> cases{
        {"a loss lists the collected gems and credits nothing", false, 1.0f, {{"item_gem", 3}}, {"x3"}, 0, 0},
        {"a win lists the rewards first and credits the gems",
         true,
         1.0f,
         {{"item_gem", 2}},
         {"x5", "x7", "x2"},
         5,
         0},
        {"coins get only the Income share", true, 1.5f, {{"item_coin", 7}}, {"x5", "x10", "x10"}, 5, 6},
        {"an empty loss", false, 1.5f, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inventory carries over from case to case, so the change is compared and not the
        // total.
        const int64_t gems = Slot("item_gem").CurrentAmount();
        const int64_t coins = Slot("item_coin").CurrentAmount();
        stats.income = c.income;
        loot.collected.clear();
        for (const auto& [item, amount] : c.collected) {
            loot.collected.push_back(Entry(item, amount));
        }
        LootItemsContainerView& view = Rows(c.isWin);
        EXPECT_EQ(Labels(view), c.rows);
        EXPECT_EQ(Slot("item_gem").CurrentAmount() - gems, c.gems);
        EXPECT_EQ(Slot("item_coin").CurrentAmount() - coins, c.coins);
        // Scaling happens on the view's own amounts: 7 collected coins are shown as x10, yet the
        // entry must still say 7.
        EXPECT_EQ(loot.collected.size(), c.collected.size());
        if (!loot.collected.empty()) {
            EXPECT_EQ(loot.collected[0].Amount, c.collected[0].second);
        }
    }
    // The cases share one loaded mission, so a scaled amount written back into it would be scaled
    // again by the next win.
    EXPECT_EQ(chapters.mission->Rewards()[1].Amount, 7);
}

// 1.3f is slightly below 1.3. In float, 1.3f * 10 rounds to exactly 13 and the bonus is 3; in
// double the product stays just under 13 and floor gives 2. Moving the calculation to double would
// therefore lose a coin here.
TEST(LootIncomeBonus, IsWorkedOutInSinglePrecision) {
    EXPECT_EQ(IncomeBonus(1.3f, 10), 3);
    const double income = 1.3f;
    EXPECT_EQ(static_cast<int>(std::floor(income * 10.0 - 10.0)), 2);
    EXPECT_EQ(IncomeBonus(1.0f, 10), 0);
    EXPECT_EQ(IncomeBonus(1.5f, 7), 3);
}

// Row k begins at 0.2 * k seconds. Two rewards and one collected gem make three rows, which start
// at 0, 0.2 and 0.4.
TEST_F(LootRows, RowKStartsFadingAfterTwoTenthsKOnGameTime) {
    loot.collected = {Entry("item_gem", 1)};
    LootItemsContainerView& view = Rows(true);
    ASSERT_EQ(view.Rows().size(), 3u);
    auto alpha = [&](size_t k) { return view.Rows()[k]->GetParts().canvasGroup->Alpha(); };
    // Ten frames pass with game time frozen, so a fade driven by real time would show up here.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_EQ(alpha(0), 0.0f);
    engine::Time::SetTimeScale(1.0f);
    engine.Frame(0.1f);
    EXPECT_GT(alpha(0), 0.0f);
    EXPECT_EQ(alpha(1), 0.0f);
    // Game time is now 0.3, past row 1's start at 0.2 but short of row 2's at 0.4.
    engine.Frame(0.2f);
    EXPECT_GT(alpha(1), 0.0f);
    EXPECT_EQ(alpha(2), 0.0f);
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.1f);
    }
    EXPECT_FLOAT_EQ(alpha(2), 1.0f);
}

class LootBox : public MetaGameFixture {
protected:
    LootBox() {
        AddSettings("sfx_loot_up", R"({"$type": "SfxSettings"})");
        AddSettings("sfx_loot_open", R"({"$type": "SfxSettings"})");
        Open();
    }
    // The boxes release their render when destroyed: before the fake renderer goes.
    ~LootBox() override {
        for (const engine::Ref<LootBoxView>& box : boxes) {
            if (box) {
                engine::Destroy(box->GetGameObject());
            }
        }
        // Destroy only queues the object. This frame carries it out while render still exists,
        // because members are destroyed after the destructor body.
        engine.Frame(0.0f);
    }
    LootBoxView& Box() {
        LootBoxView& view = UiPart<LootBoxView>(nullptr, "box");
        view.SetParts({.upgradeSfx = Load<SfxSettings>("sfx_loot_up"),
                       .openSfx = Load<SfxSettings>("sfx_loot_open"),
                       .rawImage = &UiPart<engine::ui::RawImage>(&view.GetTransform()),
                       .boxReference = engine::AssetReference("model_lootbox")});
        // Subscribing comes before Initialize because the render can become ready inside that
        // call, and OnRenderReady would then be missed.
        listening.push_back(
            view.OnUpgradeComplete.Subscribe([this] { events.push_back("LootBoxView OnUpgradeComplete"); }));
        listening.push_back(
            view.OnOpenComplete.Subscribe([this] { events.push_back("LootBoxView OnOpenComplete"); }));
        listening.push_back(
            view.OnRenderReady.Subscribe([this] { events.push_back("LootBoxView OnRenderReady"); }));
        view.Initialize(render, sfx);
        boxes.emplace_back(&view);
        return view;
    }
    // Must run before Box(), which requests the render. The LootBoxAnimator decides how the view
    // finishes: without one the complete events fire directly, with one they wait for it.
    void Stage(bool withAnimator) {
        auto stage = std::make_shared<ObjectRenderer>();
        stage->Id = "loot_box";
        engine::GameObject& model = engine::GameObject::Create("model_lootbox");
        if (withAnimator) {
            model.AddComponent<LootBoxAnimator>();
        }
        stage->Object = &model;
        render.stage = stage;
    }

    uitest::RecordingObjectRender render;
    TimedSfx sfx;
    std::vector<std::string> events;
    std::vector<engine::Subscription> listening;
    std::vector<engine::Ref<LootBoxView>> boxes;
};

TEST_F(LootBox, WithoutAnAnimatorBothEventsComeAtOnceAndTheSoundsAfterTheirRealDelays) {
    Stage(false);
    LootBoxView& box = Box();
    EXPECT_TRUE(box.IsRenderReady());
    EXPECT_EQ(render.calls, std::vector<std::string>{"request loot_box model_lootbox"});
    // Pausing game time shows that the sound delays run on real time. The 20 frames of 0.025 cover
    // 0.5 seconds, past both delays of 0.1 and 0.35, and the tolerance of 0.03 is a little more
    // than one frame.
    engine::Time::SetTimeScale(0.0f);
    const double start = engine::Time::UnscaledTime();
    box.Upgrade();
    box.Open();
    EXPECT_EQ(events, (std::vector<std::string>{"LootBoxView OnRenderReady", "LootBoxView OnUpgradeComplete",
                                                "LootBoxView OnOpenComplete"}));
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.025f);
    }
    // Restored before the ASSERT below, which can leave the test early.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(sfx.played.size(), 2u);
    EXPECT_EQ(sfx.played[0].first, Load<SfxSettings>("sfx_loot_up"));
    EXPECT_NEAR(sfx.played[0].second - start, 0.1, 0.03);
    EXPECT_EQ(sfx.played[1].first, Load<SfxSettings>("sfx_loot_open"));
    EXPECT_NEAR(sfx.played[1].second - start, 0.35, 0.03);
}

TEST_F(LootBox, WithAnAnimatorTheEventsWaitForTheAnimation) {
    Stage(true);
    LootBoxView& box = Box();
    ASSERT_NE(box.Animator(), nullptr);
    box.Upgrade();
    EXPECT_EQ(box.Animator()->UpgradeTriggers(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"LootBoxView OnRenderReady"});
    box.Animator()->OnUpgradeAnimationComplete.Invoke();
    EXPECT_EQ(events.back(), "LootBoxView OnUpgradeComplete");
}

TEST_F(LootBox, ABoxDestroyedWhileItsRenderBuildsLeavesNoStage) {
    Stage(true);
    // With hold set, the request stays open until Finish(). Destroying the box releases the stage,
    // and the render that arrives late has to be released again because no view is left to own it.
    // That makes three calls, with no ready event.
    render.hold = true;
    LootBoxView& box = Box();
    EXPECT_FALSE(box.IsRenderReady());
    engine::Destroy(box.GetGameObject());
    engine.Frame(0.02f);
    EXPECT_EQ(render.calls, (std::vector<std::string>{"request loot_box model_lootbox", "release loot_box"}));
    render.Finish();
    engine.Frame(0.02f);
    EXPECT_EQ(render.calls.back(), "release loot_box");
    EXPECT_EQ(render.calls.size(), 3u);
    EXPECT_TRUE(events.empty());
}

TEST(LootRarityPip, ActivateLightsItForGood) {
    // A plain TEST has no fixture, so the engine is made here, before the UI objects.
    engine::Engine engine;
    LootRarityProgressView& pip = UiPart<LootRarityProgressView>(nullptr, "pip");
    engine::ui::Image& lit = UiPart<engine::ui::Image>(&pip.GetTransform(), "lit");
    lit.GetGameObject().SetActive(false);
    pip.SetActiveImage(&lit);
    pip.Activate();
    EXPECT_TRUE(lit.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace fendreltest
