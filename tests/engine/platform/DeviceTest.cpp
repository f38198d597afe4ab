/*
 * Checks an id that is stored in a file and read back on later runs, the quit request, the memory
 * and keep-awake calls, and the screen size with its safe area. The id tests share a fixture that
 * gives each test its own path under the system temp directory and deletes it afterwards. Screen,
 * Device and SaveFolder are reached through static calls whose settings outlive a test, so a test
 * that changes them sets a plain value again before it ends.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/device/Device.h"
#include "engine/platform/device/DeviceId.h"
#include "engine/platform/device/Screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace engine {
namespace {

class DeviceIdFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. The folder is removed but not
        // created here, so a test that needs it to exist beforehand has to make it.
        folder = std::filesystem::temp_directory_path() /
                 ("device-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes write permission away, and entries cannot be deleted from such a folder,
        // so the owner's rights come back first. The error_code overloads keep a missing folder
        // from throwing.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(folder, ec);
    }
    std::string FileText() const {
        std::ifstream in(folder / DeviceId::kFileName);
        std::string text;
        // Reads the first line without its newline; a missing file gives an empty string, not an
        // exception.
        std::getline(in, text);
        return text;
    }
    std::filesystem::path folder;
};

TEST_F(DeviceIdFolder, IdIsStableAcrossRunsAndLoggedShortened) {
    LogCapture log;
    const std::string first = DeviceId::LoadOrCreate(folder);   // a first run makes it
    const std::string second = DeviceId::LoadOrCreate(folder);  // a second run reads it
    EXPECT_TRUE(DeviceId::IsValid(first)) << first;
    EXPECT_EQ(first, second);
    EXPECT_EQ(FileText(), first);
    EXPECT_TRUE(log.Contains(LogLevel::Info, first.substr(0, 8) + "\u2026"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(first), std::string::npos) << "full id in the log: " << line.text;
    }
}

TEST_F(DeviceIdFolder, DeviceFacadeUsesTheSaveFolder) {
    SaveFolder::SetOverride(folder);
    const std::string id = Device::Id();
    EXPECT_EQ(FileText(), id);
    // Equal addresses show that Id() returns a reference to one stored string.
    EXPECT_EQ(&Device::Id(), &Device::Id());
    SaveFolder::SetOverride({});
}

TEST_F(DeviceIdFolder, DamagedFileIsReplacedWithAWarning) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / DeviceId::kFileName) << "not-an-id\n";
    LogCapture log;
    const std::string id = DeviceId::LoadOrCreate(folder);
    EXPECT_TRUE(DeviceId::IsValid(id));
    EXPECT_EQ(FileText(), id);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not hold a device id"));
}

TEST_F(DeviceIdFolder, UnwritableFolderStillGivesAnIdForTheRun) {
    // Root ignores permission bits, so the write would succeed and the expected error would not be
    // logged.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes through permissions";
    }
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    LogCapture log;
    EXPECT_TRUE(DeviceId::IsValid(DeviceId::LoadOrCreate(folder)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "for this run only"));
}

TEST_F(DeviceIdFolder, FileInTheWayOfTheFolderStillGivesAnId) {
    // SetUp left nothing at this path, so this creates a plain file there and no directory of that
    // name can be made.
    std::ofstream(folder.string()) << "a file where the folder should be";
    LogCapture log;
    EXPECT_TRUE(DeviceId::IsValid(DeviceId::LoadOrCreate(folder)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "for this run only"));
    std::filesystem::remove(folder);
}

TEST(DeviceIdFormat, GeneratedIdsAreVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = DeviceId::Generate();
        ASSERT_TRUE(DeviceId::IsValid(id)) << id;
        seen.insert(id);
    }
    // A repeated id would leave the set smaller than 200.
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_FALSE(DeviceId::IsValid("123e4567-e89b-12d3-a456-426614174000"));  // version 1
    EXPECT_FALSE(DeviceId::IsValid("123E4567-E89B-42D3-A456-426614174000"));  // upper case
    EXPECT_EQ(DeviceId::ShortForm("123e4567-e89b-42d3-a456-426614174000"), "123e4567\u2026");
}

TEST(Device, QuitAsksTheEngineToStop) {
    Engine engine;
    EXPECT_FALSE(engine.QuitRequested());
    Device::Quit();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST(Device, ReportsMemoryAndRemembersScreenAwake) {
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    EXPECT_FALSE(Device::IsMobile());
    Device::SetKeepScreenAwake(true);
    EXPECT_TRUE(Device::KeepScreenAwake());
    Device::SetKeepScreenAwake(false);
    EXPECT_FALSE(Device::KeepScreenAwake());
}

TEST(Screen, SafeAreaIsTheWholeScreenUnlessSet) {
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::Width(), 720);
    ScreenRect area = Screen::SafeArea();
    EXPECT_EQ(area.width, 720.f);
    EXPECT_EQ(area.height, 1280.f);
    // Starts at 60 and is 1160 high, which leaves 1280 - 60 - 1160 = 60 at the other end.
    Screen::SetSafeArea({0, 60, 720, 1160});
    EXPECT_EQ(Screen::SafeArea().y, 60.f);
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::SafeArea().height, 1280.f);
    // Sizes below 1 are raised to 1, so the width and height can be used as divisors.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace engine
