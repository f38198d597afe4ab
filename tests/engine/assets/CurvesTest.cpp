/*
 * Puts one curve or gradient field at a time into a settings file and checks how it reads back, or
 * what the validator says when it is malformed. WriteLook must run first, because both routes read
 * the content folder it fills. Load then goes through the asset service and returns the live
 * object, while Problems opens a separate catalogue and returns the validator's report as text.
 * The good cases use Load, and the table of bad ones uses Problems.
 */
#include "AssetsFixture.h"

#include "engine/assets/ContentValidator.h"
#include "engine/math/Gradient.h"

#include <gmock/gmock.h>

#include <limits>

namespace engine::testing {
namespace {

using ::testing::HasSubstr;

class LookSettings final : public SettingsAsset {
public:
    const AnimationCurve& Curve() const { return _curve; }
    const Gradient& Fade() const { return _fade; }

private:
    // A constant 42 matches none of the values the tests write, so a curve left at its default
    // would fail their checks.
    AnimationCurve _curve = AnimationCurve::Constant(0, 1, 42);
    Gradient _fade;
    ENGINE_SETTINGS_FIELDS(LookSettings, _curve, _fade)
};

class Curves : public AssetsFixture {
protected:
    // Registration comes before a test opens content, since the "$type" in look.json is looked up
    // by this type's name.
    Curves() { SettingsRegistry::Register<LookSettings>(); }

    // Takes bare JSON members without the outer braces and closes the object itself. An empty
    // string would leave a comma before the closing brace, which is not valid JSON.
    void WriteLook(const std::string& fields) {
        Write("manifest.json", R"({"settings": {"look": "look.json"}})");
        Write("look.json", R"({"$type": "LookSettings", )" + fields + "}");
    }

    // The first load of a key finishes on a later frame, so Frame() has to come between the
    // request and Result().
    const LookSettings* Load() {
        Open();
        Task<LookSettings*> t = assets.LoadAsset<LookSettings>(AssetReference("look"));
        Frame();
        return t.Result();
    }

    // The report is turned into a string here because the catalogue it was made from ends with
    // this call.
    std::string Problems() {
        const Catalogue catalogue = Catalogue::Open(Root());
        return ContentValidator(catalogue).ValidateAll().ToString();
    }
};

TEST_F(Curves, CurveKeysAreSortedWithOptionalAndInfiniteTangents) {
    // The key at time 1 is written first, so finding time 0's outTangent of 2 at index 0 shows
    // that loading sorts by time. The tangent left out there reads as 0.
    WriteLook(R"("_curve": {"keys": [{"time": 1, "value": 2, "inTangent": "Infinity"},
                                     {"time": 0, "value": 0, "outTangent": 2}]})");
    const AnimationCurve& c = Load()->Curve();
    ASSERT_EQ(c.Length(), 2);
    EXPECT_EQ(c.Keys()[0].outTangent, 2.0f);
    EXPECT_EQ(c.Keys()[0].inTangent, 0.0f);
    EXPECT_EQ(c.Keys()[1].inTangent, std::numeric_limits<float>::infinity());
    EXPECT_EQ(c.Keys()[1].value, 2.0f);
}

TEST_F(Curves, AListAloneIsTheCurvesKeys) {
    WriteLook(R"("_curve": [{"time": 0, "value": 1}, {"time": 1, "value": 3}])");
    EXPECT_FLOAT_EQ(Load()->Curve().Evaluate(1), 3);
}

// With Fixed mode, 0.5 lies between red at 0 and blue at 1 and takes the later key's blue, where
// blending would give half of each. The single alpha key at time 0 holds 0.5 for both samples.
TEST_F(Curves, GradientReadsHexAndListColoursAlphaAndMode) {
    WriteLook(R"("_fade": {"colorKeys": [{"color": "#FF0000", "time": 0}, {"color": [0, 0, 1], "time": 1}],
                           "alphaKeys": [{"alpha": 0.5, "time": 0}], "mode": "Fixed"})");
    const Gradient& g = Load()->Fade();
    EXPECT_EQ(g.Mode(), GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 0, 1, 0.5f));
}

struct BadCase {
    const char* fields;
    const char* message;
};
// GoogleTest finds this by argument type and shows the expected message as the parameter's value.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.message;
}

class BadCurves : public Curves, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadCurves, AreNamedWithTheirField) {
    WriteLook(GetParam().fields);
    EXPECT_THAT(Problems(), HasSubstr(GetParam().message));
}

// The 1e300 case is a valid JSON double, so it gets through parsing and is stopped by the float
// range check, float ending near 3.4e38. A number in quotes is refused rather than converted.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCurves,
    ::testing::Values(
        BadCase{R"("_curve": 3)", "_curve: a curve's keys are a list, found a number"},
        BadCase{R"("_curve": {"keys": {}})", "_curve: a curve's keys are a list, found an object"},
        BadCase{R"("_curve": {"points": []})", "_curve: a curve needs \"keys\""},
        BadCase{R"("_curve": [{"time": 0}])", "_curve: keys[0]: missing \"value\""},
        BadCase{R"("_curve": [{"time": 0, "value": 1}, {"time": "1", "value": 1}])",
                "_curve: keys[1]: time must be a number within float range, found \"1\""},
        BadCase{R"("_curve": [{"time": 0, "value": 1, "inTangent": "steep"}])",
                "inTangent must be a number within float range or \"Infinity\""},
        BadCase{R"("_curve": [{"time": 0, "value": 1}, {"time": 0, "value": 2}])",
                "keys[1]: time 0 repeats keys[0]"},
        BadCase{R"("_curve": [{"time": 0, "value": 1e300}])", "value must be a number within float range"},
        BadCase{R"("_fade": {"colorKeys": [{"color": "#XYZ", "time": 0}]})",
                "_fade: colorKeys[0]: color \"#XYZ\" is neither"},
        BadCase{R"("_fade": {"alphaKeys": [{"alpha": 1, "time": 1.5}]})",
                "_fade: alphaKeys[0]: time must be a number within 0..1, found 1.5"},
        BadCase{R"("_fade": {"mode": "Smooth"})",
                "_fade: mode must be \"Blend\" or \"Fixed\", found \"Smooth\""},
        BadCase{R"("_fade": [1, 2])", "_fade: expected a gradient"}));

}  // namespace
}  // namespace engine::testing
