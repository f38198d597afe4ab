/*
 * Checks how a lock's settings turn a player's progress into a locked state and a text. Each row's
 * JSON fields become a settings entry, which is loaded and asked both questions. Where several
 * rules are set, the complete lock wins over the level, and the level over the chapter.
 */
#include "tests/game/Support/MetaGameFixture.h"

#include "game/Scripts/Data/ProgressData.h"
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"

namespace fendreltest {
namespace {

using fendrel::LockSettings;
using fendrel::ProgressData;

struct LockCase {
    const char* json;  // the lock's fields
    ProgressData progress;
    bool locked;
    const char* description;
};

class Locks : public MetaGameFixture, public ::testing::WithParamInterface<LockCase> {};

// The order is level, mission, chapter: At(50, 8, 1) is level 50 in mission 8 of chapter 1.
ProgressData At(int level, int mission, int chapter) {
    ProgressData p;
    p.GlobalLevel = level;
    p.Mission = mission;
    p.Chapter = chapter;
    return p;
}

// The description depends on the settings alone, so an open lock still gives its unlock text.
TEST_P(Locks, TheFirstRuleSetDecidesTheTestAndTheText) {
    const LockCase& c = GetParam();
    AddSettings("lock", std::string(R"({"$type": "LockSettings", )") + c.json + "}");
    Open();
    const LockSettings* lock = Load<LockSettings>("lock");
    EXPECT_EQ(lock->IsLocked(c.progress), c.locked);
    EXPECT_EQ(lock->Description(), c.description);
}

// Thresholds are inclusive: with _level 2, level 1 is locked and level 2 is open. A description
// without any rule locks nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Locks,
    ::testing::Values(LockCase{R"("_lockCompletely": true, "_level": 2)", At(99, 1, 9), true, "Coming Soon!"},
                      LockCase{R"("_level": 2)", At(1, 1, 1), true, "Unlocked at Lvl 2"},
                      LockCase{R"("_level": 2)", At(2, 1, 1), false, "Unlocked at Lvl 2"},
                      // With a level, the chapter is neither tested nor described.
                      LockCase{R"("_level": 3, "_chapter": 2)", At(3, 1, 1), false, "Unlocked at Lvl 3"},
                      LockCase{R"("_chapter": 2)", At(50, 8, 1), true, "Unlocked at Chapter 2"},
                      LockCase{R"("_chapter": 2)", At(9, 1, 2), false, "Unlocked at Chapter 2"},
                      LockCase{R"("_mission": 4)", At(5, 3, 1), true, "Unlocked at Mission 4"},
                      LockCase{R"("_mission": 4)", At(5, 4, 1), false, "Unlocked at Mission 4"},
                      // The mission rule holds only in the first chapter.
                      LockCase{R"("_mission": 4)", At(9, 1, 2), false, "Unlocked at Mission 4"},
                      LockCase{R"("_description": "Soon")", At(1, 1, 1), false, "Soon"}));

}  // namespace
}  // namespace fendreltest
