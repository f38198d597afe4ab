// The console cheats: variables that add to the inventory's slots by position, counters that restart
// from the boot scene behind the curtain, and the reset that deletes the save and quits.
#include "game/Scripts/Utilities/DebugConsole/ConsoleActionsAndVariables.h"
#include "game/Scripts/Utilities/DebugConsole/ConsoleVariables.h"
#include "game/Scripts/Utilities/InventorySystem/InventorySlot.h"
#include "tests/game/Support/MemorySaveLoadService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/console/DebugConsole.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace fendrel;

namespace {

// Only the slot list does any work here. Lookup by item gives null and AddItem refuses, so a cheat
// can reach an amount only through the position of its slot.
class FakeInventory final : public IInventory {
public:
    explicit FakeInventory(size_t slots) {
        _slots.reserve(slots);
        for (size_t i = 0; i < slots; ++i) {
            _slots.emplace_back(nullptr);
        }
    }
    bool AddItem(const ItemTransfer&) override { return false; }
    InventorySlot* GetInventorySlot(const InventoryItem&) override { return nullptr; }
    void ClearInventory() override {}
    bool CanFit(const ItemTransfer&) override { return false; }
    std::vector<InventorySlot>& GetAllSlots() override { return _slots; }
    bool IsEmpty() const override { return false; }
    void Initialize() override {}

private:
    std::vector<InventorySlot> _slots;
};

// Keeps the callback instead of running it, so a test can look at the state while the curtain is
// still closing and then finish it by calling pending. Only the latest callback is kept.
class FakeFader final : public IScreenFader {
public:
    void ShowCurtainImmediate() override {}
    void ShowCurtain(std::function<void()> onComplete) override {
        ++shown;
        pending = std::move(onComplete);
    }
    void HideCurtainImmediate() override {}
    void HideCurtain(std::function<void()>) override {}
    int shown = 0;
    std::function<void()> pending;
};

class FakeSceneLoader final : public ISceneLoader {
public:
    void LoadScene(const std::string& sceneName, LoadSceneMode mode, bool setActive,
                   std::function<void(engine::Scene&)>) override {
        // Flattens the call into one string, such as "Boot single active", so that a single
        // comparison checks the scene, the mode and the active flag.
        loads.push_back(sceneName + (mode == LoadSceneMode::Single ? " single" : " additive") +
                        (setActive ? " active" : ""));
    }
    void UnloadScene(engine::Scene&, std::function<void()>) override {}
    std::vector<std::string> loads;
};

// Counts saves and deletes and writes nothing, so a test can also prove that a save did not
// happen.
class DeletingSave final : public ISaveLoadService {
public:
    fendrel::PersistentData& PersistentData() override { return data; }
    bool ExistsSavedData() const override { return false; }
    void Save() override { ++saves; }
    void Delete() override { ++deletes; }
    fendrel::PersistentData data;
    int saves = 0;
    int deletes = 0;
};

class ConsoleFixture : public ::testing::Test {
protected:
    // The parameter hides the fixture's inventory, so a test may pass a smaller one. Amount still
    // reads the fixture's own. The component works on the fakes passed here, which must outlive
    // its use.
    ConsoleActionsAndVariables& Make(IInventory& inventory) {
        auto& component = engine::GameObject::Create("Console").AddComponent<ConsoleActionsAndVariables>();
        component.Construct(save, fader, loader, inventory);
        return component;
    }
    int64_t Amount(size_t slot) { return inventory.GetAllSlots()[slot].CurrentAmount(); }
    engine::DebugConsole& Console() { return engine.Service<engine::DebugConsole>(); }

    engine::Engine engine;
    DeletingSave save;
    FakeFader fader;
    FakeSceneLoader loader;
    // Six slots cover positions 0 to 5, the highest being the one for skill upgrade cards.
    FakeInventory inventory{6};
};

// Compares whole lists, so a renamed, added or reordered entry fails here as well as a missing
// one.
TEST_F(ConsoleFixture, TheEntriesAreTheSixVariablesAndTheResetAction) {
    Make(inventory);
    EXPECT_EQ(Console().IntNames(), (std::vector<std::string>{"Level", "Mission", "Chapter", "Coins", "Gems",
                                                              "Plane Upgrade Cards"}));
    EXPECT_EQ(Console().ActionNames(), (std::vector<std::string>{"Reset Game (Restart Required)"}));
    for (const std::string& name : Console().IntNames()) {
        EXPECT_EQ(Console().GetInt(name), 0) << name;
    }
}

TEST_F(ConsoleFixture, AVariableAddsItsNewValueOnlyWhenItChanges) {
    Make(inventory);
    Console().SetInt("Coins", 500);
    EXPECT_EQ(Amount(0), 500);
    Console().SetInt("Coins", 500);
    EXPECT_EQ(Amount(0), 500) << "the same value is no change";
    Console().SetInt("Coins", 200);
    // The value is added, not assigned: 500 + 200 = 700. Taking 1000 from that would give -300,
    // which stops at 0.
    EXPECT_EQ(Amount(0), 700);
    Console().SetInt("Coins", -1000);
    EXPECT_EQ(Amount(0), 0) << "a negative value takes away, down to 0";

    Console().SetInt("Gems", 7);
    Console().SetInt("Plane Upgrade Cards", 3);
    EXPECT_EQ(Amount(1), 7);
    EXPECT_EQ(Amount(3), 3);
    // Position 2 belongs to the unlock cards, which have no console variable, so it must stay
    // untouched between its neighbours.
    EXPECT_EQ(Amount(2), 0);
    EXPECT_EQ(fader.shown, 0) << "currencies restart nothing";
}

// These two handlers are called on the component itself, as no console entry leads to them.
TEST_F(ConsoleFixture, TheHandlersWithoutAVariableAddToTheirSlots) {
    auto& component = Make(inventory);
    component.AddUnlockCards(4);
    component.AddSkillUpgradeCards(9);
    EXPECT_EQ(Amount(2), 4);
    EXPECT_EQ(Amount(5), 9);
}

TEST_F(ConsoleFixture, AShortSlotListIsLoggedAndLeftAlone) {
    FakeInventory small(2);
    auto& component = Make(small);
    // Started after the component is made, so the count of two covers just the two calls below.
    engine::LogCapture log;
    // With two slots the valid positions are 0 and 1, so both 3 and 5 are out of range. Each call
    // must log an error and not index past the end of the list.
    Console().SetInt("Plane Upgrade Cards", 5);
    component.AddSkillUpgradeCards(1);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2);
    bool named = false;
    for (const auto& line : log.Lines()) {
        named = named || line.text.find("no slot 3 (2 slots)") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

// The member pointer names the counter a variable should write, so one test body serves all three.
struct CounterCase {
    const char* variable;
    int32_t ProgressData::*field;
};
class CounterRestart : public ConsoleFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterRestart, WritesTheCounterThenLoadsTheBootSceneOnceTheCurtainIsClosed) {
    // Gives the save an upgrade at level 4 beforehand, to show that the restart leaves it as it
    // was.
    save.data.UpgradesData.UpgradeDatas.emplace_back("gu_weapon").Level = 4;
    Make(inventory);
    Console().SetInt(GetParam().variable, 3);
    // The counter is written at once, before the curtain closes, so it is already in place when
    // the boot scene loads.
    EXPECT_EQ(save.data.ProgressData.*GetParam().field, 3);
    EXPECT_EQ(fader.shown, 1);
    EXPECT_TRUE(loader.loads.empty()) << "not before the curtain has closed";
    ASSERT_TRUE(fader.pending);
    // Stands in for the end of the fade, and only this call triggers the scene load.
    fader.pending();
    EXPECT_EQ(loader.loads, (std::vector<std::string>{"Boot single active"}));
    EXPECT_EQ(save.data.UpgradesData.UpgradeDatas.front().Level, 4) << "the game upgrades stay";
    // The counter changes only the data in memory. The cheat itself writes no save.
    EXPECT_EQ(save.saves, 0);

    // 0 and below are written as given.
    Console().SetInt(GetParam().variable, -2);
    EXPECT_EQ(save.data.ProgressData.*GetParam().field, -2);
}

INSTANTIATE_TEST_SUITE_P(Table, CounterRestart,
                         ::testing::Values(CounterCase{"Level", &ProgressData::GlobalLevel},
                                           CounterCase{"Mission", &ProgressData::Mission},
                                           CounterCase{"Chapter", &ProgressData::Chapter}));

TEST_F(ConsoleFixture, AComponentMadeAgainRunsEachChangeOnce) {
    auto& first = Make(inventory);
    engine::Destroy(first.GetGameObject());
    // Destroy only marks the object, and the flush carries it out, so the checks on the removed
    // action and handler must come after it.
    engine.FlushDestroys();
    EXPECT_FALSE(Console().HasAction(ConsoleActionsAndVariables::kResetActionName));
    EXPECT_EQ(ConsoleVariables::Of(engine).Coins.HandlerCount(), 0u);
    // The variable outlives the component, so its value becomes 50 here although nobody is
    // listening.
    Console().SetInt("Coins", 50);
    EXPECT_EQ(Amount(0), 0) << "no component, no handler";

    Make(inventory);
    // Must differ from the 50 set above, or it would be no change and run nothing. A handler left
    // over from the first component would add 60 twice and give 120.
    Console().SetInt("Coins", 60);
    EXPECT_EQ(Amount(0), 60);
    EXPECT_EQ(ConsoleVariables::Of(engine).Coins.HandlerCount(), 1u);
    EXPECT_TRUE(Console().HasAction(ConsoleActionsAndVariables::kResetActionName));
}

TEST_F(ConsoleFixture, TheResetDeletesTheSaveAndQuits) {
    Make(inventory);
    EXPECT_TRUE(Console().InvokeAction(ConsoleActionsAndVariables::kResetActionName));
    EXPECT_EQ(save.deletes, 1);
    // A save after the delete would write the old progress back, so none may happen on the way
    // out.
    EXPECT_EQ(save.saves, 0);
    // The quit is only a request recorded by the engine, so the test can go on and read it.
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
