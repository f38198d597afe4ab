/*
 * Tests a shop that sells skill cards for coins: first the price calculation alone, then the whole
 * view with scripted skills and randomness. OpenShop() sets the coins, the slotted skills, one
 * deal and one roll, and Initialize uses them up, so a test that rerolls or opens again must first
 * queue another deal and roll. A purchase takes the coins, then either fills an empty slot or
 * waits until a slot is pressed or Cancel() refunds it.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Scripts/Constants/UserNames.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/Utilities/InventorySystem/TransientInventory.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"
#include "game/Scripts/Utilities/InventorySystem/UserInventory.h"
#include "tests/game/Game/SkillSystem/SkillTestContent.h"
#include "tests/game/UI/Support/PitStopTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fendreltest {
namespace {

using namespace fendrel;
using uitest::Shown;

struct PriceCase {
    const char* name;
    int64_t coins;
    std::vector<int32_t> levels;
    float roll;
    int freeIndex;  // the index drawn when the roll gives a free card
    std::vector<int32_t> expected;
};

std::vector<SkillInfo> Levels(const std::vector<int32_t>& levels) {
    std::vector<SkillInfo> infos;
    for (int32_t level : levels) {
        infos.emplace_back("A", level);
    }
    return infos;
}

std::vector<int32_t> Prices(int64_t coins, const std::vector<int32_t>& levels, float roll,
                            int freeIndex = 0) {
    // One roll is scripted, and the check below proves that it was used. The index in ints is
    // drawn just for a free card, so a leftover there is normal and is not checked.
    ScriptedRandom random;
    random.floats = {roll};
    random.ints = {freeIndex};
    std::vector<int32_t> prices = PitStopView::CalculatePrices(coins, Levels(levels), random);
    EXPECT_TRUE(random.floats.empty());
    return prices;
}

TEST(PitStopPrices, Table) {
    // The next float above 0.1f. It pins the chance as inclusive: a roll of 0.1 makes card 2 free,
    // while the smallest step above it does not.
    const float justAboveChance = std::nextafter(0.1f, 1.0f);
    // In the second row the roll of 0.5 is above the chance, so the zero price comes from having
    // no coins and not from luck.
    const std::vector<PriceCase> cases{
        {"the worked example", 1000, {1, 2, 3}, 0.5f, 0, {100, 180, 420}},
        {"no coins: all at the floor, the first made free", 0, {1, 2, 3}, 0.5f, 0, {0, 100, 100}},
        {"a roll of exactly 0.1 gives the drawn card free", 1000, {1, 2, 3}, 0.1f, 2, {100, 180, 0}},
        {"a roll just above 0.1 gives none", 1000, {1, 2, 3}, justAboveChance, 2, {100, 180, 420}},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Prices(c.coins, c.levels, c.roll, c.freeIndex), c.expected);
    }
}

TEST(PitStopPrices, CoinsBeyondThe32BitRangeCountAsItsMaximum) {
    // Cut down to 32 bits, the largest int64_t would become -1 instead of a huge balance; counted
    // as the int32_t maximum, it gives the same prices as that maximum. The bound of 400 million
    // shows that the price still follows the coins and has not wrapped to a negative number.
    const std::vector<int32_t> atMax = Prices(std::numeric_limits<int32_t>::max(), {1, 1, 1}, 0.5f);
    EXPECT_EQ(Prices(std::numeric_limits<int64_t>::max(), {1, 1, 1}, 0.5f), atMax);
    EXPECT_GT(atMax[0], 400'000'000);
}

// An empty deal must not take a roll, which would shift the random sequence for later draws.
TEST(PitStopPrices, NoCardsDrawNothing) {
    ScriptedRandom random;
    EXPECT_TRUE(PitStopView::CalculatePrices(1000, {}, random).empty());
    EXPECT_TRUE(random.floatCalls.empty());
}

// A shop with four slots and three cards, assembled in the constructor but not yet initialized.
// The coins have to be set before Initialize, because the cards are priced from them.
class PitStop : public SkillFixture {
protected:
    PitStop() {
        for (const char* id : {"A", "B", "C"}) {
            AddSettings(id, SkillJson({.id = id}));
        }
        Open();
        for (const char* id : {"A", "B", "C"}) {
            skills.settings[id] = Load<SkillSettings>(id);
        }
        transient = &Make<TransientInventory>([&](TransientInventory& t) { t.Construct(*inventory); });
        // The shared pointer keeps the inventory behind coins alive, so OpenShop() can still set
        // the balance after a test has released the owner's inventory.
        EXPECT_TRUE(transient->TryGetInventory(UserNames::OwnerId(), user));
        coins = &user->GetSlot("item_coin");

        engine::GameObject& root = uitest::UiObject(nullptr, "shop");
        shop = &root.AddComponent<PitStopView>();
        engine::Transform* t = &root.GetTransform();
        PitStopView::Parts parts;
        for (int i = 0; i < 4; ++i) {
            parts.skillSlotViews.emplace_back(&uitest::BareSlot(t));
        }
        for (int i = 0; i < 3; ++i) {
            parts.skillCardViews.emplace_back(&uitest::BareCard(t));
        }
        parts.gameCoinItem = Item("item_coin");
        parts.skillItemViewPrefab = &uitest::BareItemPrefab();
        rerollButton = &uitest::UiPart<engine::ui::Button>(t, "reroll");
        parts.rerollButton = rerollButton;
        parts.rerollActive = &uitest::UiObject(&rerollButton->GetTransform(), "active");
        parts.rerollDisable = &uitest::UiObject(&rerollButton->GetTransform(), "disabled");
        parts.rerollPriceLabel = &uitest::UiPart<engine::ui::Text>(&rerollButton->GetTransform());
        parts.blocker = &uitest::UiObject(t, "blocker");
        parts.blocker->SetActive(false);
        parts.blockerSkillCardView = &uitest::BareCard(&parts.blocker->GetTransform());
        cancelButton = &uitest::UiPart<engine::ui::Button>(&parts.blocker->GetTransform(), "cancel");
        parts.cancelButton = cancelButton;
        shop->SetParts(std::move(parts));
        shop->SetRandom(&random);
    }

    // Opens the shop with the coins, the skills already slotted and the first deal of cards.
    void OpenShop(int64_t amount, std::vector<SkillInfo> slotted = {},
                  std::vector<SkillInfo> deal = {{"A", 1}, {"B", 2}, {"C", 3}}) {
        // Adding the difference gives an exact balance when the shop is opened again: after a case
        // that ended at 820, opening with 1000 adds 180.
        coins->AddAmount(amount - coins->CurrentAmount());
        skills.current = std::move(slotted);
        skills.deals.push_back(std::move(deal));
        random.floats.push_back(0.5f);  // no free card
        shop->Initialize(skills, *inventory, *transient, haptics);
    }
    // The sum is kept in float and advances in whole steps, so the time played can slightly exceed
    // the time asked for.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            engine.Frame(0.05f);
        }
    }
    SkillCardView& Card(int i) { return *shop->GetSkillCardView(i); }
    SkillSlotView& SlotAt(int i) { return *shop->GetParts().skillSlotViews[static_cast<size_t>(i)].Get(); }
    std::string Held(int i) {
        const SkillItemView* item = SlotAt(i).CurrentItem();
        return item != nullptr ? item->SkillId() + std::to_string(item->SkillLevel()) : "";
    }
    bool CardShown(int i) { return Shown(Card(i).ViewRect()); }
    bool Waiting() { return shop->IsWaitingForSlot() && Shown(shop->GetParts().blocker.Get()); }

    uitest::ScriptedSkills skills;
    uitest::CountingHaptics haptics;
    ScriptedRandom random;
    TransientInventory* transient = nullptr;
    std::shared_ptr<UserInventory> user;
    TransientItemSlot* coins = nullptr;
    PitStopView* shop = nullptr;
    engine::ui::Button* rerollButton = nullptr;
    engine::ui::Button* cancelButton = nullptr;
};

TEST_F(PitStop, OpeningFillsTheSlotsAndDealsPricedCards) {
    OpenShop(1000, {{"A", 2}, {"C", 5}});
    EXPECT_EQ(Held(0), "A2");
    EXPECT_EQ(Held(1), "C5");
    EXPECT_EQ(Held(2), "");
    EXPECT_EQ(skills.drawn, std::vector<int32_t>{3});
    EXPECT_EQ(Card(0).SkillPrice(), 100);
    EXPECT_EQ(Card(2).SkillId(), "C");
    EXPECT_EQ(Card(2).SkillPrice(), 420);
    EXPECT_EQ(Card(1).GetParts().purchasePriceLabel->GetText(), "180");
    EXPECT_TRUE(Shown(Card(1).PurchaseButton()));
    EXPECT_TRUE(Shown(rerollButton));
    EXPECT_TRUE(rerollButton->Interactable());

    // Opening again starts from the service's skills, not from what the slots held.
    skills.current = {{"B", 1}};
    skills.deals.push_back({{"A", 1}, {"B", 1}, {"C", 1}});
    random.floats.push_back(0.5f);
    shop->Initialize(skills, *inventory, *transient, haptics);
    EXPECT_EQ(Held(0), "B1");
    EXPECT_EQ(Held(1), "");
    // Opening again must not subscribe a second time, or one press of a slot would be handled
    // twice.
    EXPECT_EQ(SlotAt(0).OnSlotSelected.HandlerCount(), 1u);
}

TEST_F(PitStop, AtNoCoinsOneCardIsFreeAndTheRerollIsOff) {
    // A player without coins can still take one card: card 0 costs nothing and is labelled Free,
    // while card 1 and the reroll show their disabled state.
    OpenShop(0);
    EXPECT_EQ(Card(0).SkillPrice(), 0);
    EXPECT_EQ(Card(0).GetParts().purchasePriceLabel->GetText(), "Free");
    EXPECT_TRUE(Shown(Card(0).GetParts().activePurchase.Get()));
    EXPECT_TRUE(Shown(Card(1).GetParts().disabledPurchase.Get()));
    EXPECT_FALSE(Shown(Card(1).GetParts().activePurchase.Get()));
    EXPECT_FALSE(rerollButton->Interactable());
    EXPECT_TRUE(Shown(shop->GetParts().rerollDisable.Get()));
    EXPECT_FALSE(Shown(shop->GetParts().rerollActive.Get()));
}

TEST_F(PitStop, PurchaseTable) {
    struct Case {
        const char* name;
        std::vector<SkillInfo> slotted;
        int card;     // bought
        int pressed;  // slot pressed afterwards (-1: none)
        bool waits;   // the bought card waits for a slot (before the press)
        std::vector<std::string> held;
        int64_t coinsLeft;
    };
    const std::vector<SkillInfo> full{{"A", 1}, {"B", 2}, {"C", 1}, {"A", 3}};
    // Card 1 is B at level 2 and costs 180, which leaves 820 whatever happens to the slots. Slot 1
    // holds an equal B2, so pressing it gives B3; pressing slot 2 gives up its C1 for a second B2.
    const std::vector<Case> cases{
        {"the first empty slot takes it", {{"A", 1}}, 1, -1, false, {"A1", "B2", "", ""}, 820},
        {"every slot full: it waits", full, 1, -1, true, {"A1", "B2", "C1", "A3"}, 820},
        {"pressing an equal item merges", full, 1, 1, true, {"A1", "B3", "C1", "A3"}, 820},
        {"pressing another item replaces it", full, 1, 2, true, {"A1", "B2", "B2", "A3"}, 820},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one shop. The second ends with its card still waiting, and the third
        // opens from that state.
        OpenShop(1000, c.slotted);
        int selected = 0;
        engine::Subscription counting = shop->OnSkillSelected.Subscribe([&] { ++selected; });
        Card(c.card).PurchaseButton()->OnClick().Invoke();
        EXPECT_EQ(selected, 1);
        EXPECT_EQ(Waiting(), c.waits);
        if (c.waits) {
            // The waiting card is already paid for, so its copy on the blocker has no purchase
            // button. Slot 1 holds the same skill and level and offers an upgrade; slot 0 offers a
            // replacement.
            EXPECT_EQ(shop->GetParts().blockerSkillCardView->SkillId(), "B");
            EXPECT_FALSE(Shown(shop->GetParts().blockerSkillCardView->PurchaseButton()));
            EXPECT_TRUE(Shown(SlotAt(1).GetParts().upgradeState.Get()));
            EXPECT_TRUE(Shown(SlotAt(0).GetParts().replaceState.Get()));
        }
        if (c.pressed >= 0) {
            SlotAt(c.pressed).GetParts().button->OnClick().Invoke();
            EXPECT_FALSE(Waiting());
            EXPECT_FALSE(Shown(SlotAt(1).GetParts().outline.Get()));
        }
        // The bought card may still be animating out, so time passes before its visibility is
        // checked.
        Frames(0.3f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Held(i), c.held[static_cast<size_t>(i)]) << "slot " << i;
        }
        EXPECT_EQ(coins->CurrentAmount(), c.coinsLeft);
        EXPECT_FALSE(CardShown(c.card));
    }
}

TEST_F(PitStop, CancelRefundsTheWaitingCardOnceAndShowsItAgain) {
    OpenShop(1000, {{"A", 1}, {"B", 2}, {"C", 1}, {"A", 3}});
    // Card 2 costs 420, and 1000 - 420 = 580. The coins are taken while the card still waits, so
    // cancelling pays 420 back, and just once: the second press finds no waiting card.
    Card(2).PurchaseButton()->OnClick().Invoke();
    Frames(0.3f);
    EXPECT_EQ(coins->CurrentAmount(), 580);
    cancelButton->OnClick().Invoke();
    EXPECT_EQ(coins->CurrentAmount(), 1000);
    EXPECT_FALSE(Waiting());
    Frames(0.3f);
    EXPECT_TRUE(CardShown(2));
    EXPECT_NEAR(Card(2).ViewRect()->LocalScale().x, 1.0f, 1e-4f);
    cancelButton->OnClick().Invoke();
    EXPECT_EQ(coins->CurrentAmount(), 1000);
    EXPECT_EQ(Held(2), "C1");

    // A card that found a slot is not taken back.
    OpenShop(1000, {{"A", 1}});
    // This purchase goes straight into a slot for 100, so Cancel() has nothing to give back and
    // 900 remains.
    Card(0).PurchaseButton()->OnClick().Invoke();
    shop->Cancel();
    EXPECT_EQ(coins->CurrentAmount(), 900);
}

TEST_F(PitStop, APurchaseWithoutEnoughCoinsDoesNothing) {
    OpenShop(99);
    // 99 is one coin below the lowest price of 100. Purchase() is called directly, past the
    // button, because the method itself has to check the balance.
    Card(2).Purchase();
    EXPECT_EQ(coins->CurrentAmount(), 99);
    EXPECT_TRUE(CardShown(2));
    EXPECT_EQ(Held(0), "");
}

TEST_F(PitStop, RerollWithExactlyThePriceLeavesNothingAndTurnsTheRerollOff) {
    OpenShop(100);
    // The reroll uses up a deal and a roll of its own, so both are queued before the press. The
    // balance equals the price of 100, so the check has to accept equality; the 0 coins left
    // cannot pay for another.
    skills.deals.push_back({{"C", 1}, {"C", 2}, {"B", 1}});
    random.floats.push_back(0.5f);
    rerollButton->OnClick().Invoke();
    EXPECT_EQ(coins->CurrentAmount(), 0);
    EXPECT_EQ(skills.drawn, (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(Card(0).SkillId(), "C");
    EXPECT_FALSE(rerollButton->Interactable());
    EXPECT_TRUE(Shown(shop->GetParts().rerollDisable.Get()));
    EXPECT_EQ(haptics.played, std::vector<HapticTypes>{HapticTypes::MediumImpact});

    // Not enough for another: only the haptic.
    shop->Reroll();
    // The refused reroll must stop before drawing, since no further deal is queued.
    EXPECT_EQ(skills.drawn.size(), 2u);
    EXPECT_EQ(haptics.played.size(), 2u);

    // Coins coming in turn it back on.
    coins->AddAmount(100);
    EXPECT_TRUE(rerollButton->Interactable());
    EXPECT_TRUE(Shown(shop->GetParts().rerollActive.Get()));
}

TEST_F(PitStop, ContinueHandsOverTheSlottedSkillsInSlotOrder) {
    OpenShop(1000, {{"A", 1}, {"B", 2}, {"C", 3}, {"A", 4}});
    // The gaps at slots 1 and 3 are left out and the rest keeps its order: A1, then C3.
    SlotAt(1).Clear();
    SlotAt(3).Clear();
    shop->ApplySelectedSkills();
    ASSERT_EQ(skills.applied.size(), 1u);
    EXPECT_EQ(skills.applied[0], (std::vector<SkillInfo>{{"A", 1}, {"C", 3}}));
}

TEST_F(PitStop, DraggingAnItemMarksEveryOtherSlotUntilTheDragEnds) {
    OpenShop(1000, {{"A", 1}, {"A", 1}, {"B", 1}});
    SkillItemView& dragged = *SlotAt(0).CurrentItem();
    engine::ui::PointerEventData data;
    // A1 is dragged out of slot 0. Slot 1 holds an equal item and offers an upgrade, slot 2 holds
    // another skill and offers a replacement, and the empty slot 3 shows its outline. The source
    // slot is not marked.
    dragged.OnBeginDrag(data);
    EXPECT_FALSE(Shown(SlotAt(0).GetParts().outline.Get()));
    EXPECT_TRUE(Shown(SlotAt(1).GetParts().upgradeState.Get()));
    EXPECT_TRUE(Shown(SlotAt(2).GetParts().replaceState.Get()));
    EXPECT_TRUE(Shown(SlotAt(3).GetParts().outline.Get()));
    dragged.OnEndDrag(data);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Shown(SlotAt(i).GetParts().outline.Get()));
    }
}

TEST_F(PitStop, WithoutTheLocalPlayersInventoryTheShopOnlyShowsItsCards) {
    // Released before opening, so Initialize finds no inventory for the owner. It logs an error
    // and goes on without a coin slot; Purchase, Reroll and Cancel must then do nothing, and the
    // one draw counted is the opening deal.
    transient->ReleaseInventory(UserNames::OwnerId());
    engine::LogCapture log;
    OpenShop(0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not found!"));
    EXPECT_EQ(shop->CoinSlot(), nullptr);
    EXPECT_FALSE(Shown(rerollButton));
    EXPECT_TRUE(CardShown(0));
    EXPECT_FALSE(Shown(Card(0).PurchaseButton()));
    Card(0).Purchase();
    shop->Reroll();
    shop->Cancel();
    EXPECT_EQ(Held(0), "");
    EXPECT_EQ(skills.drawn.size(), 1u);
}

TEST_F(PitStop, FewerOffersThanCardsLeaveTheRestAway) {
    OpenShop(1000, {}, {{"A", 1}});
    Frames(0.3f);
    EXPECT_TRUE(CardShown(0));
    EXPECT_FALSE(CardShown(1));
    EXPECT_FALSE(CardShown(2));
}

TEST_F(PitStop, TheCardFlipsInTwoHalvesWhileTheGameIsPaused) {
    OpenShop(1000);
    SkillCardView& card = Card(0);
    Frames(0.3f);
    engine::Time::SetTimeScale(0.0f);
    card.DescriptionButton()->OnClick().Invoke();
    // The flag changes at once, while the faces swap partway through the turn. After 0.15 seconds
    // the front is still up, after 0.35 the back has replaced it, and after 0.65 the turn is over.
    // These are real seconds, as the time scale is 0.
    EXPECT_TRUE(card.IsFlipped());
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.05f);
    }
    EXPECT_TRUE(Shown(card.GetParts().front.Get()));
    for (int i = 0; i < 4; ++i) {
        engine.Frame(0.05f);
    }
    EXPECT_FALSE(Shown(card.GetParts().front.Get()));
    EXPECT_TRUE(Shown(card.GetParts().back.Get()));
    for (int i = 0; i < 6; ++i) {
        engine.Frame(0.05f);
    }
    // Rotating the forward vector shows which way the card faces, however the rotation is stored:
    // z is -1 when it is turned over and 1 when it faces front.
    const engine::Vector3 turned = card.ViewRect()->LocalRotation() * engine::Vector3::Forward();
    EXPECT_NEAR(turned.z, -1.0f, 1e-4f);
    card.FlipCard();
    for (int i = 0; i < 12; ++i) {
        engine.Frame(0.05f);
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(Shown(card.GetParts().front.Get()));
    EXPECT_NEAR((card.ViewRect()->LocalRotation() * engine::Vector3::Forward()).z, 1.0f, 1e-4f);
}

TEST_F(PitStop, TheOneRoutineFlipEndsExactlyOnTheBack) {
    OpenShop(1000);
    SkillCardView& card = Card(1);
    // The whole turn runs here as one routine that the test starts itself. The front is still
    // shown at 0.15 seconds, and the turn is finished by 0.6.
    card.StartRoutine(card.FlipAnimation());
    for (int i = 0; i < 3; ++i) {
        engine.Frame(0.05f);
    }
    EXPECT_TRUE(Shown(card.GetParts().front.Get()));
    for (int i = 0; i < 9; ++i) {
        engine.Frame(0.05f);
    }
    EXPECT_TRUE(Shown(card.GetParts().back.Get()));
    EXPECT_NEAR((card.ViewRect()->LocalRotation() * engine::Vector3::Forward()).z, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace fendreltest
