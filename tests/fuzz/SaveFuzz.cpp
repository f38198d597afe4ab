// The save loader as the game runs it: the file read and parsed, the record mapped onto
// PersistentData, written back and read again. Any input must end in a loaded or a moved-aside
// file, and a record the game wrote must read back as itself.
#include "engine/core/Log.h"
#include "engine/platform/save/SaveFile.h"
#include "game/Scripts/Services/SaveLoad/PersistentDataSerializer.h"
#include "game/Scripts/Services/SaveLoad/SaveLoadService.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        // tmpfs where there is one: every run syncs the file it writes.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "fendrel-fuzz-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return fs::path(pattern);
    }();
    return folder;
}

[[noreturn]] void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "save fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fendrel::PersistentDataSerializer;
    const char* key = fendrel::SaveLoadService::SAVE_KEY_PERSISTENT_DATA;
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    std::ofstream(Folder() / "save.json", std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    engine::SaveFile file(Folder(), "save.json");
    file.Load();
    const fendrel::DailyRewardData::DateTime now{std::chrono::seconds(1'800'000'000)};
    fendrel::PersistentData record(now);
    if (const auto stored = file.ReadRaw(key)) {
        PersistentDataSerializer::FromJson(*stored, record);
    }
    const std::string written = PersistentDataSerializer::ToJson(record);
    if (!file.WriteRaw(key, written)) {
        Broken("the record's stored form is not JSON", written);
    }
    if (!file.Save()) {
        return 0;  // saving blocked: the damaged file could not be moved, which the loader said
    }

    engine::SaveFile again(Folder(), "save.json");
    if (again.Load() != engine::SaveFile::LoadResult::Loaded) {
        Broken("a file the game wrote does not load", written);
    }
    fendrel::PersistentData reread(now);
    const auto stored = again.ReadRaw(key);
    if (!stored) {
        Broken("a record the game wrote does not read", written);
    }
    const PersistentDataSerializer::Reading reading = PersistentDataSerializer::FromJson(*stored, reread);
    if (!reading.isRecord) {
        Broken("a record the game wrote does not read", written);
    }
    if (reading.refusedValues != 0) {
        Broken("a record the game wrote holds values the game refuses", written);
    }
    if (PersistentDataSerializer::ToJson(reread) != written) {
        Broken("a record the game wrote reads back as another",
               written + "\n" + PersistentDataSerializer::ToJson(reread));
    }
    return 0;
}
