// Content that would make the meta-game misbehave is refused at load, naming the asset, the field
// and the rule.
#include "tests/game/Game/AircraftSystem/AircraftTestContent.h"
#include "tests/game/Game/GameUpgradeSystem/GameUpgradeTestContent.h"
#include "tests/game/Game/SkillSystem/SkillTestContent.h"

#include <gmock/gmock.h>

namespace fendreltest {
namespace {

// One row of the table: the asset stored under key breaks a single rule. The rule text only labels
// a failure, while key is also searched for in the reported problem.
struct RuleCase {
    const char* rule;
    std::string key;
    std::string json;
    std::string expected;  // a fragment of the one problem reported
};

class MetaGameValidator : public SkillFixture, public ::testing::WithParamInterface<RuleCase> {};

// Stores the case's asset, validates the content and expects exactly one problem. The count is
// asserted, not merely expected, because the lines after it read problems[0]; a second problem
// would mean that the case breaks more than the rule it is named for.
TEST_P(MetaGameValidator, RefusesBrokenContent) {
    const RuleCase& c = GetParam();
    AddSettings(c.key, c.json);
    const engine::ValidationReport report = Validate();
    ASSERT_EQ(report.problems.size(), 1u) << c.rule << "\n" << report.ToString();
    EXPECT_THAT(report.problems[0], ::testing::HasSubstr(c.expected)) << c.rule;
    // Only the opening quote is matched, so a longer key with the same beginning would pass as
    // well.
    EXPECT_THAT(report.problems[0], ::testing::HasSubstr("'" + c.key)) << c.rule;
}

// The control for the table: assets built with these helpers pass when nothing is broken, so a
// problem in a table row comes from that row's change.
TEST_F(SkillFixture, TheTestContentItselfIsValid) {
    AddSettings("s", SkillJson({.id = "s", .unlocked = true}));
    AddSettings("skills", ContainerJson({"s"}));
    AddSettings("p", AircraftJson({.id = "p", .unlocked = true, .equipped = true}));
    AddSettings("roster", RosterJson({"p"}));
    AddSettings("u", UpgradeJson({.id = "u"}));
    const engine::ValidationReport report = Validate();
    EXPECT_TRUE(report.Ok()) << report.ToString();
}

// Takes whole aircraft objects, joined by commas, instead of keys; an empty string gives an empty
// list, which the first table row uses.
std::string Roster(const std::string& entries) {
    return R"({"$type": "AircraftSettingsContainer", "_aircraftSettings": [)" + entries + "]}";
}
std::string Skills(const std::string& entries) {
    return R"({"$type": "SkillsContainer", "_skills": [)" + entries + "]}";
}
// The fields follow a comma, so at least one is needed for the JSON to be well formed.
std::string Mission(const std::string& fields) {
    return R"({"$type": "ChapterSettings", "_missionSettings": [{"$type": "MissionSettings", )" + fields +
           "}]}";
}
// Each mission row supplies just one of these two, so the absence of the other is the single
// problem.
const std::string kSky = R"("_skybox": {"$type": "SkyboxMaterial"})";
const std::string kReward = R"("_rewards": [{"Item": "item_gem", "Rarity": "Common", "Amount": 5}])";

// Linear(a, b) gives a * level + b here. Linear(-1, 5) is 0 at level 5 and -1 at level 6, hence
// the level in that message; Linear(2, 0) gives 2 at level 1, where a weapon must give 1;
// Linear(1, -3) gives -2 at capacity level 1; 3e9 coins exceed 2147483647. A row must not break a
// second rule, which is why the roster with duplicate ids equips its first aircraft.
INSTANTIATE_TEST_SUITE_P(
    Table, MetaGameValidator,
    ::testing::Values(
        RuleCase{"a roster needs an aircraft", "roster", Roster(""), "holds at least one aircraft"},
        RuleCase{"roster ids are unique", "roster",
                 Roster(AircraftJson({.id = "a", .equipped = true}) + "," + AircraftJson({.id = "a"})),
                 "the id 'a' is unique"},
        RuleCase{"one aircraft is equipped at first", "roster", Roster(AircraftJson({.id = "a"})),
                 "at least one aircraft is equipped by default"},
        RuleCase{"no aircraft is completely locked", "a",
                 [] {
                     std::string json = AircraftJson({.id = "a"});
                     // A replace of length 0 inserts the flag in front of _cardItem. The search
                     // text has to match the helper's output to the character: a miss yields npos,
                     // and replace then throws std::out_of_range.
                     json.replace(json.find("\"_cardItem\": \"item_card_plane_unlock\""), 0,
                                  "\"_isCompletelyLocked\": true, ");
                     return json;
                 }(),
                 "_unlock._isCompletelyLocked: is false for an aircraft"},
        RuleCase{"no negative card price", "a", AircraftJson({.id = "a", .cardPrice = Linear(-1, 5)}),
                 "_upgrade._priceCardsProgression: is not negative at level 6"},
        RuleCase{"no negative coin price", "s", SkillJson({.id = "s", .coinPrice = Linear(0, -1)}),
                 "_upgrade._priceCoinsProgression: is not negative at level 2"},
        RuleCase{"skills need a container entry", "skills", Skills(""), "holds at least one skill"},
        RuleCase{
            "skill ids are unique", "skills",
            Skills(SkillJson({.id = "x", .unlocked = true}) + "," + SkillJson({.id = "x", .unlocked = true})),
            "the id 'x' is unique"},
        RuleCase{
            "one skill can be drawn from the start", "skills",
            Skills(SkillJson({.id = "x"}) + "," + SkillJson({.id = "y", .unlocked = true, .locked = true})),
            "at least one skill is unlocked by default and not completely locked"},
        RuleCase{"skills have at most seven levels", "s",
                 [] {
                     std::string json = SkillJson({.id = "s"});
                     // The 14 characters are exactly the length of the text searched for, digit
                     // included, so whatever follows the 7 stays in place.
                     json.replace(json.find("\"_maxLevel\": 7"), 14, "\"_maxLevel\": 8");
                     return json;
                 }(),
                 "_upgrade._maxLevel: is at most 7"},
        RuleCase{"a chapter has missions", "c", R"({"$type": "ChapterSettings"})",
                 "holds at least one mission"},
        RuleCase{"a mission has a sky", "c", Mission(kReward), "_skybox: is set"},
        RuleCase{"a mission pays something", "c", Mission(kSky), "_rewards: holds at least one reward"},
        RuleCase{
            "a game upgrade is priced", "u",
            R"({"$type": "GameUpgradeSettings", "_id": "u", "_coinItem": "item_coin", "_statReference": "Count",
                     "_upgradeProgression": )" +
                Linear(1, 0) + "}",
            "_priceCoinsProgression: is set"},
        RuleCase{
            "no negative upgrade price", "u",
            UpgradeJson({.id = "u", .stat = "Count", .price = Linear(1, 0), .chapterPrice = Linear(-40, 0)}),
            "prices level 2 in mission 1 of chapter 1 within 0 and 2147483647 coins"},
        RuleCase{"no price past the coin counter", "u",
                 UpgradeJson({.id = "u", .stat = "Count", .price = Linear(0, 3e9f)}),
                 "within 0 and 2147483647 coins"},
        RuleCase{"the weapon value is the level", "u", UpgradeJson({.id = "u", .value = Linear(2, 0)}),
                 "gives the level itself for a Weapon upgrade (level 1)"},
        RuleCase{"capacity levels need something", "u",
                 UpgradeJson({.id = "u", .stat = "Capacity", .additional = Linear(1, -3), .maxValue = 8}),
                 "_additionalProgression: is above 0 at capacity level 1"},
        RuleCase{
            "palette placeholders are set", "pal",
            R"({"$type": "TextColorPalette", "_colorStringPairs": [{"ColorString": "", "Color": "#FFFFFF"}]})",
            "every ColorString is set"}));

}  // namespace
}  // namespace fendreltest
