/*
 * Checks what a skill's card upgrade answers for a given level: stat values, descriptions, effect
 * and prices. The fixture registers its settings before it opens the content, and the tests load
 * the upgrade through one accessor. The stat values run as a table of cases, the rest as single
 * tests.
 */
#include "tests/game/Game/SkillSystem/SkillTestContent.h"

#include "engine/assets/AssetReference.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"

namespace fendreltest {
namespace {

using fendrel::SkillCardUpgrade;
using fendrel::SkillSettings;
using fendrel::StatId;

// The authored groups: level 1 adds 2 damage; level 2 multiplies damage by 3 and adds 7.5 range
// (and an effect); level 3 sets damage to 1 and adds 4.
class SkillCards : public SkillFixture {
protected:
    SkillCards() {
        AddSettings("A", SkillJson({.id = "A"}));
        // Carries a type and an id alone, so its upgrade has no authored text to give.
        AddSettings("Empty", R"({"$type": "SkillSettings", "_id": "Empty"})");
        Open();
    }
    const SkillCardUpgrade& Card() { return Load<SkillSettings>("A")->Upgrade(); }
};

struct StatValueCase {
    StatId stat;
    int level;
    float expected;
};

class SkillStatValues : public SkillCards, public ::testing::WithParamInterface<StatValueCase> {};

TEST_P(SkillStatValues, ApplyEveryGroupUpToTheLevelInOrder) {
    const StatValueCase c = GetParam();
    EXPECT_FLOAT_EQ(Card().GetStatValue(c.stat, c.level), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkillStatValues,
    ::testing::Values(StatValueCase{StatId::Damage, 0, 0.0f},  // no level, no value
                      StatValueCase{StatId::Damage, 1, 2.0f},  // 0 + 2
                      StatValueCase{StatId::Damage, 2, 6.0f},  // (0 + 2) * 3
                      StatValueCase{StatId::Damage, 3, 5.0f},  // set 1, + 4
                      StatValueCase{StatId::Damage, 9, 5.0f},  // past the groups: the last
                      StatValueCase{StatId::Range, 1, 0.0f}, StatValueCase{StatId::Range, 3, 7.5f},
                      StatValueCase{StatId::Income, 3, 0.0f}));

// Level 7 lies past the third group and still gets that group's text; an upgrade without groups
// gives an empty string.
TEST_F(SkillCards, DescriptionsFollowTheLevelAndTheLastGroupCaps) {
    EXPECT_EQ(Card().GetDescription(1), "Damage <color=%UP%>+{0}</color>");
    EXPECT_EQ(Card().GetDescription(7), "Damage set");
    EXPECT_EQ(Load<SkillSettings>("Empty")->Upgrade().GetDescription(1), "");
}

TEST_F(SkillCards, UpgradeDescriptionReplacesColourPlaceholders) {
    EXPECT_EQ(Load<SkillSettings>("A")->UpgradeDescription(1), "Damage <color=#4ADE80>+{0}</color>");
}

TEST_F(SkillCards, DynamicDescriptionFillsTheStatValuesInOrderOfAppearance) {
    EXPECT_EQ(Card().GetDescriptionDynamic(1), "Damage <color=%UP%>+2</color>");
    // Damage is (0 + 2) * 3 = 6 and range 0 + 7.5. The colour placeholder stays in, unlike in
    // UpgradeDescription.
    EXPECT_EQ(Card().GetDescriptionDynamic(2), "Damage <color=%UP%>+6</color>, range 7.5");
}

TEST_F(SkillCards, TheLastEffectUpToTheLevelIsTheLevelsEffect) {
    EXPECT_EQ(Card().GetVfx(1), nullptr);
    // Level 3 has no effect of its own and keeps the one from level 2.
    ASSERT_NE(Card().GetVfx(3), nullptr);
    EXPECT_EQ(Card().GetVfx(3)->RuntimeKey(), "vfx_spark");
    EXPECT_EQ(Card().GetProjectileSettings(3), nullptr);
}

TEST_F(SkillCards, PricesAreTheProgressionValuesAtTheLevelAsked) {
    // The level passed is the one being bought. The top level is 7, although only three groups are
    // authored.
    EXPECT_FLOAT_EQ(Card().GetCardPrice(2), 4.0f);
    EXPECT_FLOAT_EQ(Card().GetCoinPrice(3), 120.0f);
    EXPECT_EQ(Card().MaxLevel(), 7);
}

}  // namespace
}  // namespace fendreltest
