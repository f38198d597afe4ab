/*
 * Checks how SaveFolder picks its path: an explicit override, then the application's own variable,
 * then XDG_DATA_HOME, then HOME, then a relative fallback. Environment, override and application
 * name are shared by the whole process, so the fixture saves the variables and clears the override
 * around each test. A test that changes the application name has to set it back itself.
 */
#include "engine/platform/SaveFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::SaveFolder;

// Sets or unsets the variables the folder depends on and puts them back afterwards.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            // Copied into a string because a later setenv may invalidate the pointer from getenv.
            // An unset variable is kept as nullopt, apart from one set to "".
            _saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        SaveFolder::SetOverride({});
    }
    void TearDown() override {
        // Relies on _saved having been filled in the order of kNames.
        for (size_t i = 0; i < std::size(kNames); ++i) {
            Set(kNames[i], _saved[i]);
        }
        SaveFolder::SetOverride({});
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    static constexpr const char* kNames[] = {"FENDREL_SAVE_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> _saved;
};

// For the variables, nullopt means unset and "" means set but empty; an empty override means none.
struct FolderCase {
    const char* name;
    const char* override;
    std::optional<std::string> saveDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    const char* expected;
};

class SaveFolderOrder : public SaveFolderTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(SaveFolderOrder, FirstSetSourceWins) {
    const FolderCase c = GetParam();
    Set("FENDREL_SAVE_DIR", c.saveDir);
    Set("XDG_DATA_HOME", c.xdg);
    Set("HOME", c.home);
    SaveFolder::SetOverride(c.override);
    EXPECT_EQ(SaveFolder::Path(), fs::path(c.expected));
}

// The override and the save variable are used as they are, while /xdg gains the application name
// and becomes /xdg/fendrel. A relative rel/xdg is skipped, so HOME decides.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveFolderOrder,
    ::testing::Values(
        FolderCase{"OverrideBeatsAll", "/cli/dir", "/env/dir", "/xdg", "/home/u", "/cli/dir"},
        FolderCase{"EnvironmentBeatsXdg", "", "/env/dir", "/xdg", "/home/u", "/env/dir"},
        FolderCase{"XdgBeatsHome", "", std::nullopt, "/xdg", "/home/u", "/xdg/fendrel"},
        FolderCase{"EmptyVariablesCountAsUnset", "", "", "", "/home/u", "/home/u/.local/share/fendrel"},
        FolderCase{"RelativeXdgIsIgnored", "", std::nullopt, "rel/xdg", "/home/u",
                   "/home/u/.local/share/fendrel"},
        FolderCase{"HomeAlone", "", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/fendrel"},
        FolderCase{"NothingSet", "", std::nullopt, std::nullopt, std::nullopt, "./fendrel-data"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFolderTest, EnsureCreatesTheFolder) {
    std::string pattern = (fs::temp_directory_path() / "savefolder-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    SaveFolder::SetOverride(root / "deep" / "er");
    fs::path folder;
    EXPECT_TRUE(SaveFolder::Ensure(folder));
    EXPECT_EQ(folder, root / "deep" / "er");
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(root);
}

TEST_F(SaveFolderTest, ApplicationNameNamesTheVariableAndTheFolder) {
    // The variable's name is derived from the application's: upper case, hyphen to underscore,
    // then _SAVE_DIR. The checks are EXPECTs, so a failing one still lets the last line restore
    // the name.
    SaveFolder::SetApplicationName("other-app");
    Set("OTHER_APP_SAVE_DIR", std::nullopt);
    Set("XDG_DATA_HOME", std::string("/xdg"));
    EXPECT_EQ(SaveFolder::EnvironmentVariable(), "OTHER_APP_SAVE_DIR");
    EXPECT_EQ(SaveFolder::Path(), fs::path("/xdg/other-app"));
    SaveFolder::SetApplicationName("fendrel");
}

}  // namespace
