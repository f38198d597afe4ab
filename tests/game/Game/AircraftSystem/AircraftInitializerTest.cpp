/*
 * Tests the aircraft roster's progress rules over a save and an inventory: records, unlocking,
 * equipping, upgrading and prices. A test authors settings as JSON, opens the content, and then
 * builds the initializer, which adds missing records and listens to the item slots. From there
 * cards and coins are pushed into slots, and the effects are read back from the save records, the
 * slot amounts and counted events. Saved records that must exist beforehand are pushed into the
 * data before the content is opened.
 */
#include "tests/game/Game/AircraftSystem/AircraftTestContent.h"

#include "game/Scripts/Data/AircraftsData/AircraftDatas.h"
#include "game/Scripts/Game/AircraftSystem/AircraftInitializer.h"

namespace fendreltest {
namespace {

using fendrel::AircraftData;
using fendrel::AircraftInitializer;
using fendrel::AircraftSettingsContainer;

class Aircraft : public MetaGameFixture {
protected:
    // Each settings entry is stored under its aircraft id, and the roster lists the same keys in
    // the given order. Open comes last because the entries are loaded from the opened content.
    void Author(const std::vector<AircraftSpec>& specs) {
        std::vector<std::string> keys;
        for (const AircraftSpec& row : specs) {
            AddSettings(row.id, AircraftJson(row));
            keys.push_back(row.id);
        }
        AddSettings("roster", RosterJson(keys));
        Open();
    }
    AircraftInitializer& Create() {
        // The container and Construct are supplied inside the setup callback, so the initializer
        // has its settings, save and inventory by the time Make returns it.
        return Make<AircraftInitializer>([&](AircraftInitializer& a) {
            a.SetAircraftSettingsContainer(Load<AircraftSettingsContainer>("roster"));
            a.Construct(save, *inventory);
        });
    }
    // Pipit-like A (unlocked, equipped), B (order 2) and C (order 1, 25 cards).
    AircraftInitializer& CreateABC() {
        // A also has the default order 1, but being unlocked it is no candidate. C therefore comes
        // before B in unlock order although it follows B in the roster.
        Author({{.id = "A", .unlocked = true, .equipped = true},
                {.id = "B", .order = 2},
                {.id = "C", .order = 1}});
        return Create();
    }
    // Returns a reference into the save's own list, so tests can edit a record in place. It may
    // dangle once the list grows, so take it after the initializer has added its records. An
    // unknown id throws and fails the test.
    AircraftData& Record(const std::string& id) {
        for (AircraftData& record : Data().AircraftDatas.AircraftDataList) {
            if (record.Id == id) {
                return record;
            }
        }
        throw std::runtime_error("no record " + id);
    }
    std::vector<std::string> RecordIds() {
        std::vector<std::string> ids;
        for (const AircraftData& record : Data().AircraftDatas.AircraftDataList) {
            ids.push_back(record.Id);
        }
        return ids;
    }
};

TEST_F(Aircraft, FreshSaveAddsARecordPerAircraftAndTheLowestOrderStartsUnlocking) {
    AircraftInitializer& aircraft = CreateABC();
    // Records follow the roster order, not the unlock order, which would put C before B.
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Record("A").IsUnlocked);
    EXPECT_TRUE(Record("A").IsEquipped);
    EXPECT_TRUE(Record("C").IsUnlocking);
    EXPECT_FALSE(Record("B").IsUnlocking);
    EXPECT_FALSE(Record("B").IsUnlocked);
    EXPECT_EQ(aircraft.EquippedAircraftId(), "A");
    EXPECT_EQ(aircraft.GetSettings("B")->Id(), "B");
    EXPECT_EQ(aircraft.GetSettings("Z"), nullptr);
    EXPECT_EQ(aircraft.AircraftSettingsArray().size(), 3u);
}

TEST_F(Aircraft, UnlockCardsBeyondTheRequirementStayWithTheUnlockedAircraft) {
    AircraftInitializer& aircraft = CreateABC();
    int unlocks = 0;
    engine::Subscription counted = aircraft.OnUnlock().Subscribe([&] { ++unlocks; });
    // C needs 25 and gets 30. It keeps all 30, the surplus 5 are not passed on, and B becomes the
    // next to unlock with 0 cards. The whole arrival raises one event.
    Slot("item_card_plane_unlock").AddAmount(30);
    EXPECT_EQ(Record("C").UnlockCards, 30);
    EXPECT_TRUE(Record("C").IsUnlocked);
    EXPECT_TRUE(Record("B").IsUnlocking);
    EXPECT_EQ(Record("B").UnlockCards, 0);
    EXPECT_EQ(Slot("item_card_plane_unlock").CurrentAmount(), 0);
    EXPECT_EQ(unlocks, 1);
}

// The collection empties the slot inside the slot's own event; listeners after it still hear the
// amount that arrived.
TEST_F(Aircraft, LaterListenersHearTheArrivedUnlockCards) {
    CreateABC();
    std::vector<int64_t> heard;
    engine::Subscription listener =
        Slot("item_card_plane_unlock").AmountChanged.Subscribe([&](int64_t amount) {
            heard.push_back(amount);
        });
    Slot("item_card_plane_unlock").AddAmount(7);
    // Exactly one entry: the later listener gets the 7 and no separate notice for the drop to 0.
    EXPECT_EQ(heard, std::vector<int64_t>{7});
    EXPECT_EQ(Slot("item_card_plane_unlock").CurrentAmount(), 0);
}

TEST_F(Aircraft, UnlockCardsAddUpBelowTheRequirement) {
    AircraftInitializer& aircraft = CreateABC();
    int unlocks = 0;
    engine::Subscription counted = aircraft.OnUnlock().Subscribe([&] { ++unlocks; });
    Slot("item_card_plane_unlock").AddAmount(7);
    Slot("item_card_plane_unlock").AddAmount(5);
    // 7 + 5 = 12 stays under the 25 required. The event is raised for each arrival of cards, not
    // just when an aircraft is unlocked, hence 2.
    EXPECT_EQ(Record("C").UnlockCards, 12);
    EXPECT_FALSE(Record("C").IsUnlocked);
    EXPECT_EQ(unlocks, 2);
}

TEST_F(Aircraft, UnlockCardsWithNothingUnlockingAreGone) {
    Author({{.id = "A", .unlocked = true, .equipped = true}});
    AircraftInitializer& aircraft = Create();
    int unlocks = 0;
    engine::Subscription counted = aircraft.OnUnlock().Subscribe([&] { ++unlocks; });
    // With no aircraft to receive them the 4 cards are still taken from the slot and the event
    // still fires; A, already unlocked, does not collect them.
    Slot("item_card_plane_unlock").AddAmount(4);
    EXPECT_EQ(Record("A").UnlockCards, 0);
    EXPECT_EQ(Slot("item_card_plane_unlock").CurrentAmount(), 0);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(Aircraft, EquipsExactlyTheNamedAircraft) {
    AircraftInitializer& aircraft = CreateABC();
    int equips = 0;
    engine::Subscription counted = aircraft.OnEquip().Subscribe([&] { ++equips; });
    aircraft.EquipAircraft("C");
    EXPECT_FALSE(Record("A").IsEquipped);
    EXPECT_TRUE(Record("C").IsEquipped);
    EXPECT_EQ(aircraft.EquippedAircraftId(), "C");
    // The pointer is to the record in the save itself, not a copy, so changes made through it
    // reach the save.
    EXPECT_EQ(aircraft.GetEquippedAircraftData(), &Record("C"));

    // An unknown id is not rejected up front: it clears the equipped flag of C, equips nothing and
    // still raises the event.
    aircraft.EquipAircraft("nobody");
    EXPECT_FALSE(Record("C").IsEquipped);
    EXPECT_EQ(aircraft.EquippedAircraftId(), "A");  // none equipped: the first record
    EXPECT_EQ(equips, 2);
}

TEST_F(Aircraft, DuplicateRosterIdsAreReportedAndTheFirstStays) {
    // Two content keys carry the same aircraft id. The roster names key A before A2, so the
    // settings of key A are the ones kept, and just one record is made.
    AddSettings("A2", AircraftJson({.id = "A", .unlocked = true}));
    AddSettings("A", AircraftJson({.id = "A", .unlocked = true, .equipped = true}));
    AddSettings("roster", RosterJson({"A", "A2"}));
    Open();
    // The capture has to be in place before Create, since the duplicate is reported while the
    // initializer is being built.
    engine::LogCapture log;
    AircraftInitializer& aircraft = Create();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error! A already added."));
    EXPECT_EQ(RecordIds(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(aircraft.GetSettings("A"), Load<fendrel::AircraftSettings>("A"));
}

TEST_F(Aircraft, RecordsWithoutSettingsStayAndTakeNoPart) {
    AircraftData stale("retired");
    stale.IsUnlocked = true;
    stale.IsUnlocking = true;
    // Pushed before the initializer runs, so this record stands first in the list. With both flags
    // set, a plain search from the front would pick it for the unlock cards and for the upgrade;
    // both must pass over it to C and A.
    Data().AircraftDatas.AircraftDataList.push_back(stale);
    AircraftInitializer& aircraft = CreateABC();
    Slot("item_card_plane").AddAmount(1000);
    Slot("item_coin").AddAmount(100000);
    Slot("item_card_plane_unlock").AddAmount(3);
    EXPECT_EQ(Record("retired").UnlockCards, 0);
    EXPECT_EQ(Record("C").UnlockCards, 3);
    EXPECT_EQ(aircraft.GetUnlockedUpgradableAircraftData(), &Record("A"));
}

// An equipped record of an aircraft the content no longer has is not the one flown.
TEST_F(Aircraft, AnEquippedRecordWithoutSettingsIsNotFlown) {
    AircraftData stale("retired");
    stale.IsEquipped = true;
    Data().AircraftDatas.AircraftDataList.push_back(stale);
    AircraftInitializer& aircraft = CreateABC();
    // With A's flag cleared the stale record is the sole equipped one, so the answer comes from
    // the fallback. That fallback also skips records without settings, though this one is first.
    Record("A").IsEquipped = false;
    EXPECT_EQ(aircraft.EquippedAircraftId(), "A");  // the first known record
    Record("B").IsEquipped = true;
    EXPECT_EQ(aircraft.EquippedAircraftId(), "B");
}

TEST_F(Aircraft, AddUpgradeRaisesTheLevelAndAlwaysReportsIt) {
    AircraftInitializer& aircraft = CreateABC();
    int upgrades = 0;
    engine::Subscription counted = aircraft.OnUpgrade().Subscribe([&] { ++upgrades; });
    // The 7 is not added to the level: A goes from 1 to 2. The unknown id changes no record, yet
    // its event is still raised, which makes 2.
    aircraft.AddUpgrade("A", 7);
    aircraft.AddUpgrade("nobody", 1);
    EXPECT_EQ(Record("A").Level, 2);
    EXPECT_EQ(upgrades, 2);
}

TEST_F(Aircraft, InALevelOnlyUnlockCardsAreHeard) {
    AircraftInitializer& aircraft = CreateABC();
    int upgrades = 0;
    engine::Subscription counted = aircraft.OnUpgrade().Subscribe([&] { ++upgrades; });
    Slot("item_coin").AddAmount(1);
    Slot("item_card_plane").AddAmount(1);
    EXPECT_EQ(upgrades, 2);

    // Unsubscribing silences coins and upgrade cards, so the count stays at 2, while the unlock
    // cards continue to be credited to C.
    aircraft.TryUnsubscribe();
    Slot("item_coin").AddAmount(1);
    Slot("item_card_plane").AddAmount(1);
    Slot("item_card_plane_unlock").AddAmount(2);
    EXPECT_EQ(upgrades, 2);
    EXPECT_EQ(Record("C").UnlockCards, 2);

    aircraft.TrySubscribe();
    aircraft.TrySubscribe();  // listening again replaces, it does not double
    // After the double subscribe one coin gives one event, 2 to 3, and two unlock cards are
    // credited once, 2 to 4. A doubled listener would show in the first count.
    Slot("item_coin").AddAmount(1);
    Slot("item_card_plane_unlock").AddAmount(2);
    EXPECT_EQ(upgrades, 3);
    EXPECT_EQ(Record("C").UnlockCards, 4);
}

struct AircraftAffordCase {
    int level;
    int64_t cards;
    int64_t coins;
    bool upgradable;
};

// The fixture is already a test class, so the parameter comes in through the interface alone;
// TestWithParam would bring in a second test base.
class AircraftAffordability : public Aircraft, public ::testing::WithParamInterface<AircraftAffordCase> {};

// Level L + 1 costs 5 (L + 1) cards and 50 (L + 1) coins; the card's maximum level is 10.
TEST_P(AircraftAffordability, NeedsBothPricesOfTheNextLevelBelowTheMaximum) {
    const AircraftAffordCase c = GetParam();
    AircraftInitializer& aircraft = CreateABC();
    // The level is written straight into the record after construction, so the answers must be
    // worked out when asked and not cached at start.
    Record("A").Level = c.level;
    Slot("item_card_plane").AddAmount(c.cards);
    Slot("item_coin").AddAmount(c.coins);
    EXPECT_EQ(aircraft.HasUpgradableAircraft(), c.upgradable);
    // This query looks at the level alone and ignores the price: a level 1 aircraft with 9 cards
    // is still returned, while levels 10 and 11 give null.
    EXPECT_EQ(aircraft.GetUnlockedUpgradableAircraftData() != nullptr, c.level < 10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AircraftAffordability,
    ::testing::Values(AircraftAffordCase{1, 10, 100, true}, AircraftAffordCase{1, 9, 100, false},
                      AircraftAffordCase{1, 10, 99, false},
                      AircraftAffordCase{9, 50, 500, true},         // level 10 is the last bought
                      AircraftAffordCase{10, 1000, 100000, false},  // maxed
                      AircraftAffordCase{11, 1000, 100000, false}));

TEST_F(Aircraft, CardPricesAreTruncated) {
    // A slope of 0 makes the price the same at every level. 12.9 cards become 12, so 12 cards are
    // enough, and a coin price of 0 needs no coins in the slot.
    Author({{.id = "A",
             .unlocked = true,
             .equipped = true,
             .cardPrice = Linear(0, 12.9f),
             .coinPrice = Linear(0, 0)}});
    AircraftInitializer& aircraft = Create();
    Slot("item_card_plane").AddAmount(12);
    EXPECT_TRUE(aircraft.HasUpgradableAircraft());
}

// A price beyond every amount saturates instead of wrapping into a small number.
TEST_F(Aircraft, HugePricesAreNeverAffordable) {
    Author({{.id = "A",
             .unlocked = true,
             .equipped = true,
             .cardPrice = Linear(0, 1e30f),
             .coinPrice = Linear(0, 0)}});
    AircraftInitializer& aircraft = Create();
    // 1e30 is far above the int64 maximum of about 9.22e18. Saturated to that maximum, the price
    // is still one more than the amount held here.
    Slot("item_card_plane").AddAmount(std::numeric_limits<int64_t>::max() - 1);
    EXPECT_FALSE(aircraft.HasUpgradableAircraft());
}

TEST_F(Aircraft, TheSelectedAircraftIsRemembered) {
    AircraftInitializer& aircraft = CreateABC();
    // B is still locked at this point, so selecting an aircraft does not require owning it.
    aircraft.SetSelectedAircraft("B");
    EXPECT_EQ(aircraft.SelectedAircraftId(), "B");
}

}  // namespace
}  // namespace fendreltest
