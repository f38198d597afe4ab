/*
 * Exercises SaveFile against real files in a temporary folder: records are written in memory, Save
 * puts them on disk by way of save.json.tmp and a rename, and a second SaveFile object loads them
 * back. Using a separate object matters, as the first would still hold its records in memory. The
 * damage tests plant bytes directly, then check the load result, the renamed copy and the log
 * together. LogCapture is set up before the load or save whose messages are checked.
 */
#include "engine/core/Log.h"
#include "engine/platform/save/SaveFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SaveFile;

// A fresh folder per test, removed afterwards.
class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place with a unique suffix, so it needs a writable
        // buffer, and the string holds the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "savefile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a file system error during cleanup from throwing out of
        // the teardown.
        fs::remove_all(_dir, ec);
    }

    fs::path File(const std::string& name = "save.json") const { return _dir / name; }

    // Bypasses SaveFile to plant exact contents; binary mode and truncation make the file hold
    // these bytes and nothing else.
    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> found;
        // Matches names such as save.json.corrupt-20240501-120000, with an optional -1 style
        // suffix for name clashes. regex_match requires the whole file name to fit, so save.json
        // and save.json.tmp are not counted.
        const std::regex name(R"(save\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");
        for (const auto& entry : fs::directory_iterator(_dir)) {
            if (std::regex_match(entry.path().filename().string(), name)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    // A save with two records, written to disk.
    void WriteGoodSave() {
        SaveFile save(_dir, "save.json");
        ASSERT_TRUE(save.WriteRaw("Progress", R"({"level":7,"coins":1200,"unlocked":["a","b"]})"));
        save.WriteString("Version", "1.0.0");
        ASSERT_TRUE(save.Save());
    }

    fs::path _dir;
};

TEST_F(SaveFileTest, RoundTripKeepsEveryKey) {
    WriteGoodSave();
    SaveFile loaded(_dir, "save.json");
    EXPECT_EQ(loaded.Load(), SaveFile::LoadResult::Loaded);
    EXPECT_TRUE(loaded.Has("Progress"));
    // WriteGoodSave passes level before coins, but the text comes back with its keys sorted.
    // ReadRaw returns re-serialised JSON, not the original bytes, so expectations must use sorted
    // keys.
    EXPECT_EQ(loaded.ReadRaw("Progress"),
              std::optional<std::string>(R"({"coins":1200,"level":7,"unlocked":["a","b"]})"));
    EXPECT_EQ(loaded.ReadString("Version"), std::optional<std::string>("1.0.0"));
    EXPECT_EQ(loaded.ReadString("Progress"), std::nullopt);  // not a string
    EXPECT_FALSE(loaded.Has("Missing"));
    EXPECT_EQ(loaded.ReadRaw("Missing"), std::nullopt);
    EXPECT_EQ(loaded.Keys(), (std::vector<std::string>{"Progress", "Version"}));
    EXPECT_FALSE(fs::exists(File("save.json.tmp")));
}

TEST_F(SaveFileTest, NoFileIsAnEmptySaveWithoutErrors) {
    LogCapture log;
    SaveFile save(_dir, "save.json");
    EXPECT_EQ(save.Load(), SaveFile::LoadResult::NoFile);
    EXPECT_TRUE(save.Keys().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SaveFileTest, SaveCreatesTheFolderOnDemand) {
    // Neither a nor b exists yet, so Save has to create both levels.
    const fs::path nested = _dir / "a" / "b";
    SaveFile save(nested, "data.json");
    save.WriteString("k", "v");
    ASSERT_TRUE(save.Save());
    SaveFile loaded(nested, "data.json");
    EXPECT_EQ(loaded.Load(), SaveFile::LoadResult::Loaded);
    EXPECT_EQ(loaded.ReadString("k"), std::optional<std::string>("v"));
}

// One kind of broken save file: name becomes the test's suffix, bytes the whole file content, and
// reason must occur in the logged error.
struct DamageCase {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the logged error
};

class SaveFileDamaged : public SaveFileTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveFileDamaged, IsMovedAsideAndNeverOverwritten) {
    const DamageCase c = GetParam();
    WriteBytes(File(), c.bytes);
    LogCapture log;
    SaveFile save(_dir, "save.json");
    EXPECT_EQ(save.Load(), SaveFile::LoadResult::Damaged);
    EXPECT_TRUE(save.Keys().empty());

    const std::vector<fs::path> copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    // The path SaveFile reports must be the very file found by scanning the folder, so a caller
    // can point the player to it.
    EXPECT_EQ(save.MovedAsideTo(), copies[0]);
    EXPECT_EQ(ReadBytes(copies[0]), c.bytes);  // the old bytes, untouched
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));

    save.WriteString("Version", "1.0.0");  // the game goes on from defaults
    ASSERT_TRUE(save.Save());
    SaveFile fresh(_dir, "save.json");
    EXPECT_EQ(fresh.Load(), SaveFile::LoadResult::Loaded);
    EXPECT_EQ(fresh.ReadString("Version"), std::optional<std::string>("1.0.0"));
    // Compared again after the new save, which must write a fresh save.json and leave the
    // set-aside copy alone.
    EXPECT_EQ(ReadBytes(copies[0]), c.bytes);
}

// Garbage passes its length, 16, because the literal contains NUL bytes that would otherwise end
// the string; it is split after \x7f because the following E would be read as another hex digit.
// For the unknown key, the object plus 64 brackets makes 65 levels, one over the limit: {"Other":
// takes 9 columns, so the 64th bracket sits at column 73. In NumberOutOfRange, column 7 is where
// 1e400 starts.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveFileDamaged,
    ::testing::Values(DamageCase{"Truncated", R"({"Progress":{"level":7,"coins":12)", "not valid JSON"},
                      DamageCase{"Garbage",
                                 std::string("\x7f"
                                             "ELF\x02\x01\x01\0\0 binary",
                                             16),
                                 "not valid JSON"},
                      DamageCase{"Empty", "", "not valid JSON"},
                      DamageCase{"ArrayAtTopLevel", "[1,2,3]", "top level is array"},
                      DamageCase{"StringAtTopLevel", "\"progress\"", "top level is string"},
                      // Past double range: the library's out_of_range, not a
                      // parse_error, but damage all the same.
                      DamageCase{"NumberOutOfRange", R"({"x": 1e400})", "line 1, column 7: number overflow"},
                      DamageCase{
                          "NestedTooDeep",
                          R"({"Progress":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
                          "nested deeper than 64 levels"},
                      DamageCase{"NestedTooDeepUnderAnUnknownKey",
                                 R"({"Other":)" + std::string(64, '[') + std::string(64, ']') + "}",
                                 "line 1, column 73: nested deeper"},
                      DamageCase{"InvalidUtf8", "{\"x\": \"\xff\"}", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    // Both rounds normally fall within one second, so a name built from the time alone would clash
    // and one copy would be lost. If the clock ticks over in between, the count is still two.
    for (int i = 0; i < 2; ++i) {
        WriteBytes(File(), "{broken " + std::to_string(i));
        SaveFile save(_dir, "save.json");
        EXPECT_EQ(save.Load(), SaveFile::LoadResult::Damaged);
    }
    EXPECT_EQ(CorruptCopies().size(), 2u);
}

TEST_F(SaveFileTest, AFolderInPlaceOfTheFileIsMovedAside) {
    // A directory under the save's name cannot be read as a file or replaced by one, so it has to
    // be moved away before the later Save can succeed.
    fs::create_directory(File());
    LogCapture log;
    SaveFile save(_dir, "save.json");
    EXPECT_EQ(save.Load(), SaveFile::LoadResult::Damaged);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a regular file"));
    save.WriteString("k", "v");
    EXPECT_TRUE(save.Save());
    EXPECT_TRUE(fs::is_regular_file(File()));
}

TEST_F(SaveFileTest, CrashBeforeRenameLeavesTheOldFileLoadable) {
    WriteGoodSave();
    const std::string before = ReadBytes(File());
    {
        SaveFile save(_dir, "save.json");
        ASSERT_EQ(save.Load(), SaveFile::LoadResult::Loaded);
        save.WriteRaw("Progress", R"({"level":8})");
        // Makes Save stop after writing the temporary file but before renaming it: it returns
        // false, the new level 8 exists only in save.json.tmp, and save.json keeps its old bytes.
        save.SimulateCrashBeforeRename(true);
        EXPECT_FALSE(save.Save());
        EXPECT_TRUE(fs::exists(File("save.json.tmp")));  // what the crash left behind
    }
    EXPECT_EQ(ReadBytes(File()), before);
    LogCapture log;
    SaveFile after(_dir, "save.json");
    EXPECT_EQ(after.Load(), SaveFile::LoadResult::Loaded);
    EXPECT_EQ(after.ReadRaw("Progress"),
              std::optional<std::string>(R"({"coins":1200,"level":7,"unlocked":["a","b"]})"));
    // Load itself clears the leftover and logs a warning. An unfinished save is not damage, so no
    // corrupt copy may appear.
    EXPECT_FALSE(fs::exists(File("save.json.tmp")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "did not finish"));
    EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(SaveFileTest, HalfWrittenTempNextToAGoodFileIsIgnored) {
    WriteGoodSave();
    // Cut off in the middle of a key. Were the temporary file ever preferred to save.json, this
    // load would fail to parse.
    WriteBytes(File("save.json.tmp"), R"({"Progress":{"lev)");
    SaveFile save(_dir, "save.json");
    EXPECT_EQ(save.Load(), SaveFile::LoadResult::Loaded);
    EXPECT_EQ(save.ReadString("Version"), std::optional<std::string>("1.0.0"));
    EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(SaveFileTest, ATempFolderThatCannotBeRemovedIsReportedAsSuch) {
    WriteGoodSave();
    // The entry inside makes the directory non-empty, which a plain, non-recursive remove refuses
    // to delete.
    fs::create_directories(File("save.json.tmp") / "inside");
    LogCapture log;
    SaveFile save(_dir, "save.json");
    EXPECT_EQ(save.Load(), SaveFile::LoadResult::Loaded);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be removed"));
    // The success message must not be logged when the removal failed.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Removed"));
    EXPECT_FALSE(save.Save());  // in the way, and said so; the good file stays
    EXPECT_EQ(save.ReadString("Version"), std::optional<std::string>("1.0.0"));
    SaveFile again(_dir, "save.json");
    EXPECT_EQ(again.Load(), SaveFile::LoadResult::Loaded);
}

TEST_F(SaveFileTest, DeleteRemovesTheFileAndKeepsMemory) {
    WriteGoodSave();
    SaveFile save(_dir, "save.json");
    ASSERT_EQ(save.Load(), SaveFile::LoadResult::Loaded);
    // A stray temporary file, so that Delete has two files to clear.
    WriteBytes(File("save.json.tmp"), "x");
    EXPECT_TRUE(save.Delete());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(File("save.json.tmp")));
    EXPECT_TRUE(save.Has("Progress"));
    EXPECT_TRUE(save.Delete());  // nothing there: still fine

    SaveFile empty(_dir, "save.json");
    EXPECT_EQ(empty.Load(), SaveFile::LoadResult::NoFile);
    // The records are still in memory after Delete, so Save can write them out again. The object
    // that just reported NoFile can then load them, showing that Load may be called repeatedly.
    ASSERT_TRUE(save.Save());  // the next save brings it back
    EXPECT_EQ(empty.Load(), SaveFile::LoadResult::Loaded);
}

TEST_F(SaveFileTest, InvalidJsonValueIsRefusedAndTheOldValueKept) {
    LogCapture log;
    SaveFile save(_dir, "save.json");
    ASSERT_TRUE(save.WriteRaw("Progress", R"({"level":1})"));
    // The value is cut off after the colon. It must be parsed before it is stored, or the good
    // value would already be gone when the error shows.
    EXPECT_FALSE(save.WriteRaw("Progress", R"({"level":)"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Progress'"));
    EXPECT_EQ(save.ReadRaw("Progress"), std::optional<std::string>(R"({"level":1})"));
}

TEST_F(SaveFileTest, UnwritableFolderFailsTheSaveWithAnError) {
    // A regular file in the parent's place makes creating the folder fail for any user, root
    // included.
    WriteBytes(File("blocker"), "a file where the folder should be");
    LogCapture log;
    SaveFile save(File("blocker") / "sub", "save.json");
    save.WriteString("k", "v");
    EXPECT_FALSE(save.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be created"));
}

TEST_F(SaveFileTest, RemoveAndClear) {
    SaveFile save(_dir, "save.json");
    save.WriteString("a", "1");
    save.WriteString("b", "2");
    EXPECT_TRUE(save.Remove("a"));
    // Remove returns whether the key was present, so the second call gives false.
    EXPECT_FALSE(save.Remove("a"));
    EXPECT_EQ(save.Keys(), std::vector<std::string>{"b"});
    save.Clear();
    EXPECT_TRUE(save.Keys().empty());
}

}  // namespace
