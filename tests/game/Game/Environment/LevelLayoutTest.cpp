// Level layouts are checked at load: a broken one is refused with the file, the object (its index,
// kind and z) and the rule it breaks; the builder's track order is by z.
#include "game/Scripts/Game/Environment/EnvironmentContainer.h"
#include "game/Scripts/Game/Environment/LevelLayout.h"
#include "game/Scripts/Installers/ContentTypes.h"
#include "tests/game/Support/ContentFolder.h"

#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// One broken layout and the message it must produce. objects is the JSON text placed between the
// array's brackets, so an empty string means a layout with no objects. finish is a whole JSON
// object. expected is matched as a substring of the reported problem, and rule only labels a
// failing row.
struct LayoutCase {
    const char* rule;
    std::string objects;
    std::string finish;
    std::string expected;
};

// Splices the pieces into one layout as raw text, with a fixed length of 700. extra lands right
// after the finish object and before the closing brace, so it has to bring its own leading comma.
std::string Layout(const std::string& objects, const std::string& finish, const std::string& extra = "") {
    return R"({"$type": "LevelLayout", "id": "lvl_x", "length": 700, "objects": [)" + objects +
           R"(], "finish": )" + finish + extra + "}";
}
// A finish that passes on its own, so a row using it fails only through its objects.
const std::string kFinish = R"({"z": 560, "rows": 6, "multiplier": 1})";

// The engine and the content folder are members, so both exist before the constructor body
// registers the content types.
class LevelLayoutRules : public ::testing::TestWithParam<LayoutCase> {
protected:
    LevelLayoutRules() { fendrel::RegisterContentTypes(); }
    engine::Engine engine;
    content_test::ContentFolder content;
};

// Each row may break one rule only: a second problem in the report fails the test even when the
// expected one is there.
TEST_P(LevelLayoutRules, RefusesTheLayout) {
    const LayoutCase& c = GetParam();
    content.AddSettings("levels_x", Layout(c.objects, c.finish));
    const engine::ValidationReport report = content.Validate();
    // This has to be an ASSERT, because the next lines read problems[0], which does not exist in
    // an empty report.
    ASSERT_EQ(report.problems.size(), 1u) << c.rule << "\n" << report.ToString();
    EXPECT_THAT(report.problems[0], ::testing::HasSubstr(c.expected)) << c.rule;
    EXPECT_THAT(report.problems[0], ::testing::HasSubstr("settings/levels_x.json")) << c.rule;
}

// Object indexes in the messages count from 0 in file order. The KC at 540 is refused although the
// finish is at 560, so the finish zone begins before the finish's own z. In the first platform row
// the gate ahead is 340 - 200 = 140 units away, past the limit of 130. In the second the gate
// ahead is at 100 units, which is in range, but the one behind is only 50 away and counts as the
// nearest.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelLayoutRules,
    ::testing::Values(
        LayoutCase{"an unknown kind", R"({"kind": "DR9", "z": 120})", kFinish,
                   "objects[0] (DR9 at z 120).kind: is one of WG, SG, UP"},
        LayoutCase{"an unknown field", R"({"kind": "WG", "z": 60, "colour": "red"})", kFinish,
                   "objects[0]: unknown field 'colour'"},
        LayoutCase{"a field of another kind",
                   R"({"kind": "WG", "z": 60}, {"kind": "KC", "z": 90, "stat": "D"})", kFinish,
                   "objects[1] (KC at z 90).stat: is only for stat gates"},
        LayoutCase{"no capacity gates", R"({"kind": "SG", "z": 120, "stat": "C"})", kFinish,
                   "objects[0] (SG at z 120).stat: is D, F, R or I"},
        LayoutCase{"a sign says something", R"({"kind": "SIGN", "z": 30})", kFinish,
                   "objects[0] (SIGN at z 30).text: is set"},
        LayoutCase{"objects stand on the track", R"({"kind": "KC", "z": 100, "x": 9.5})", kFinish,
                   "objects[0] (KC at z 100).x: lies on the track"},
        LayoutCase{"objects stand before the finish zone", R"({"kind": "KC", "z": 540})", kFinish,
                   "objects[0] (KC at z 540).z: lies between the start and the finish zone"},
        LayoutCase{"a wall has two rows at least", "", R"({"z": 560, "rows": 1, "multiplier": 1})",
                   "finish.rows: is at least 2"},
        LayoutCase{"a platform hands its weapons on ahead",
                   R"({"kind": "WG", "z": 100}, {"kind": "UP", "z": 200}, {"kind": "WG", "z": 340})", kFinish,
                   "objects[1] (UP at z 200): has its nearest weapon gate 60 to 130 u ahead"},
        LayoutCase{"a gate behind is not nearer than the one ahead",
                   R"({"kind": "WG", "z": 150}, {"kind": "UP", "z": 200}, {"kind": "WG", "z": 300})", kFinish,
                   "objects[1] (UP at z 200): has its nearest weapon gate"},
        LayoutCase{"movers move", R"({"kind": "KC", "z": 100, "move": [0, 3]})", kFinish,
                   "objects[0] (KC at z 100).move: has a path and a speed above 0"}));

// The objects are deliberately out of z order and two share z 60, to exercise the sorting. The
// platform at 200 passes because its gate at 270 is 70 units ahead, within 60 to 130.
TEST(LevelLayout, AValidLayoutPassesAndPlaysInTrackOrder) {
    fendrel::RegisterContentTypes();
    engine::Engine engine;
    content_test::ContentFolder content;
    content.AddSettings("levels_ok",
                        Layout(R"({"kind": "SG", "z": 120, "x": -4.5, "stat": "D", "value": -3, "wall": true},
                                  {"kind": "WG", "z": 60, "move": [4, 3]},
                                  {"kind": "UP", "z": 200}, {"kind": "WG", "z": 270},
                                  {"kind": "SIGN", "z": 60, "text": "Fly through gates for guns"})",
                               R"({"z": 560, "rows": 8, "multiplier": 0.9, "curve": "EaseIn"})"));
    const engine::ValidationReport report = content.Validate();
    ASSERT_TRUE(report.Ok()) << report.ToString();
    content.Open();
    const auto* layout = content.Load<fendrel::LevelLayout>("levels_ok");
    ASSERT_NE(layout, nullptr);
    // TrackOrder gives indexes into the file's object list, not the objects themselves. The z
    // values 120, 60, 200, 270, 60 sort to 1, 4, 0, 2, 3; objects 1 and 4 tie at 60 and keep their
    // file order.
    EXPECT_EQ(layout->TrackOrder(), (std::vector<size_t>{1, 4, 0, 2, 3}));
    EXPECT_EQ(layout->Finish().curve, fendrel::FinishCurve::EaseIn);
    // The 8 is the layout's row count: 560 + 48 + 10 = 618, still inside the length of 700.
    EXPECT_FLOAT_EQ(layout->GateZ(), 560.0f + 6.0f * 8.0f + 10.0f);
}

// One container breaks two rules, and both must show up in a single report, so validation does not
// stop at the first. The joined text is searched and the problems are not counted, so further
// problems in the report do not matter here.
TEST(EnvironmentContainerRules, NeedsAMissionOfFourLevelsAndBothReferences) {
    fendrel::RegisterContentTypes();
    engine::Engine engine;
    content_test::ContentFolder content;
    content.AddSettings("env", R"({"$type": "EnvironmentContainer",
        "_missionReferences": [{"Key": 1, "Value": ["a", "b", "c"]}], "_tutorialReference": "t"})");
    const engine::ValidationReport report = content.Validate();
    const std::string text = report.ToString();
    EXPECT_THAT(text, ::testing::HasSubstr("mission 1 lists at least 4 levels (it lists 3)"));
    EXPECT_THAT(text, ::testing::HasSubstr("_defaultReference: is set"));
}

}  // namespace
