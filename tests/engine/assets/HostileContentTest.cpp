// Content as a careless or hostile author might write it: every case ends in a report naming the
// file, never in a crash, a hang or a read outside the content folder.
#include "AssetsFixture.h"

#include "engine/assets/ContentValidator.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <set>

namespace engine::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class HostileContent : public AssetsFixture {
protected:
    // Opens the folder afresh without going through the asset service, so a test needs only its
    // files in place. A manifest that Catalogue::Open refuses throws from here instead of giving a
    // report.
    ValidationReport Validate() {
        const Catalogue catalogue = Catalogue::Open(Root());
        return ContentValidator(catalogue).ValidateAll();
    }
};

// The text is a std::string because some cases build it at run time by repeating a character
// 100000 times.
struct FileCase {
    const char* name;
    std::string daily;  // settings/daily.json
    const char* problem;
};
// Prints the short name in place of the content, which can run to 200000 brackets.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileFiles : public HostileContent, public ::testing::WithParamInterface<FileCase> {};

// The ASSERT makes sure there is a first problem before problems[0] is read.
TEST_P(HostileFiles, AreReportedWithTheirPlace) {
    Write("manifest.json", R"({"settings": {"daily": "settings/daily.json"}})");
    Write("settings/daily.json", GetParam().daily);
    const ValidationReport report = Validate();
    ASSERT_FALSE(report.Ok());
    EXPECT_THAT(report.problems[0], HasSubstr(GetParam().problem));
}

// The depth limit counts the outer object as level 1. The first bracket is at column 44, so the
// 64th, at column 107, opens level 65 and is refused there. Sixty brackets reach only level 61, so
// that case parses and fails on the field's type instead. 1e400 exceeds the largest double, about
// 1.8e308, and so stops in the parser.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileFiles,
    ::testing::Values(
        FileCase{"NumberPastDoubleRange", "{\"$type\": \"DailyRewardSettings\",\n \"_multiplier\": 1e400}",
                 "settings/daily.json:2:17: invalid JSON: number overflow parsing '1e400'"},
        // Two equal keys: the library would keep the second and drop the first without a word.
        FileCase{
            "KeyTwiceInOneObject",
            "{\"$type\": \"DailyRewardSettings\",\n \"_multiplier\": 1,\n \"_multiplier\": 2}",
            "settings/daily.json:3:2: invalid JSON: the key \"_multiplier\" appears twice in one object"},
        FileCase{"NestedTooDeep",
                 R"({"$type": "DailyRewardSettings", "_title": )" + std::string(100000, '[') +
                     std::string(100000, ']') + "}",
                 "settings/daily.json:1:107: invalid JSON: nested deeper than 64 levels"},
        // Deep but within bounds: the message shows the kind, not the whole value.
        FileCase{"DeepValueInAField",
                 R"({"$type": "DailyRewardSettings", "_multiplier": )" + std::string(60, '[') +
                     std::string(60, ']') + "}",
                 "_multiplier: expected a number, found a list"},
        FileCase{"LongTextInAnEnum",
                 R"({"$type": "DailyRewardSettings", "_rewards": [{"Key": 1, "Value": {"_rarity": ")" +
                     std::string(100000, 'x') + R"("}}]})",
                 "unknown Rarity \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... (one of"}));

// Two assets live in one broken file, which must still be reported once and ahead of problems
// found in other files. Asset c depends on one of them, names itself through _next and breaks a
// rule of its own. Its reference to the unreadable asset is folded into a count and does not
// repeat the failure.
TEST_F(HostileContent, ABrokenFileIsTheFirstProblemAndIsReportedOnce) {
    Write("manifest.json", R"({"settings": {"a": "settings/shared.json#a", "b": "settings/shared.json#b",
                                            "c": "settings/c.json"}})");
    Write("settings/shared.json", R"({"a": {"$type": "LinearProgression"}, "b": {"$type": )");
    Write("settings/c.json", R"({"$type": "DailyRewardSettings", "_progression": "a", "_next": "c",
                                  "_multiplier": -1})");
    const ValidationReport report = Validate();
    ASSERT_GE(report.problems.size(), 2u);
    EXPECT_THAT(report.problems[0], StartsWith("settings/shared.json:1:"));
    // A set drops repeats, so equal sizes mean that no two problems have the same text.
    const std::set<std::string> distinct(report.problems.begin(), report.problems.end());
    EXPECT_EQ(distinct.size(), report.problems.size()) << report.ToString();
    EXPECT_THAT(report.ToString(), Not(HasSubstr("could not be loaded\n")));
    EXPECT_THAT(report.problems.back(), HasSubstr("(and 1 references to assets above"));
}

// Covers a path that climbs, an absolute one, and one that enters a folder before climbing past
// the root. The refusal comes from Catalogue::Open itself, so these files need not exist.
TEST_F(HostileContent, PathsOutsideTheFolderAreRefusedBeforeAnythingIsRead) {
    for (const char* file : {"../../etc/hostname", "/etc/hostname", "settings/../../x.json"}) {
        Write("manifest.json", std::string(R"({"settings": {"daily": ")") + file + R"("}})");
        try {
            Catalogue::Open(Root());
            // ADD_FAILURE records the failure without returning, so the remaining paths are still
            // tried.
            ADD_FAILURE() << file << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr("is outside the content folder")) << file;
        }
    }
}

// Opening a FIFO for reading can block until a writer appears, and /dev/zero has no end, so
// reading either as an ordinary file could hang the validator. The second is reached through a
// symbolic link whose own name is inside the folder.
TEST_F(HostileContent, OnlyRegularFilesAreRead) {
    Write("manifest.json", R"({"settings": {"fifo": "settings/fifo.json", "zero": "settings/zero.json"}})");
    // Only the manifest was written so far, and mkfifo does not create missing parent folders.
    std::filesystem::create_directories(Root() + "/settings");
    ASSERT_EQ(::mkfifo((Root() + "/settings/fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", Root() + "/settings/zero.json");
    const std::string report = Validate().ToString();
    EXPECT_THAT(report, HasSubstr("settings/fifo.json: is not a regular file"));
    EXPECT_THAT(report, HasSubstr("settings/zero.json: is not a regular file"));
}

// A whole-content rule sees the assets that passed their own rules and words its problems as they do.
void TitlesAreUnique(const ContentView& content) {
    std::set<std::string> titles;
    // The first asset seen with a title keeps it. insert returns false for a later one with the
    // same title, and that asset is the one reported.
    for (const DailyRewardSettings* daily : content.All<DailyRewardSettings>()) {
        if (!titles.insert(daily->Title()).second) {
            content.For(*daily).Fail("_title", "is unique");
        }
    }
}

// All three files share a title, but c breaks its own rule and is therefore missing from what the
// whole-content rule sees. Of the other two, a comes first and b is reported as the duplicate.
// ElementsAre also fixes the order: problems of single assets come before those of whole-content
// rules.
TEST_F(HostileContent, WholeContentRulesSeeTheAssetsThatPassedTheirOwnRules) {
    ContentRules::Register("titles are unique", TitlesAreUnique);
    Write("manifest.json", R"({"settings": {"a": "a.json", "b": "b.json", "c": "c.json"}})");
    Write("a.json", R"({"$type": "DailyRewardSettings", "_title": "Same"})");
    Write("b.json", R"({"$type": "DailyRewardSettings", "_title": "Same"})");
    Write("c.json", R"({"$type": "DailyRewardSettings", "_title": "Same", "_multiplier": 0})");
    const ValidationReport report = Validate();
    // Removed before the checks, so that the rule is not left registered for later tests.
    ContentRules::Unregister("titles are unique");
    EXPECT_THAT(report.problems,
                ::testing::ElementsAre("c.json: DailyRewardSettings 'c': _multiplier: must be positive",
                                       "b.json: DailyRewardSettings 'b': _title: is unique"));
}

}  // namespace
}  // namespace engine::testing
