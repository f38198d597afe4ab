// The save loader on a 1 MB save: the file read and parsed, the record mapped onto the game's save
// record, and written back to the file, as one start and one save of the game do. Reported per
// round in microseconds.
#include "engine/core/Log.h"
#include "engine/platform/save/SaveFile.h"
#include "game/Scripts/Services/SaveLoad/PersistentDataSerializer.h"
#include "game/Scripts/Services/SaveLoad/SaveLoadService.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A save as the game writes it, grown to about 1 MB by passed tutorial ids.
std::string MegabyteSave() {
    fendrel::PersistentData record(fendrel::DailyRewardData::DateTime{std::chrono::seconds(1'800'000'000)});
    std::string json = fendrel::PersistentDataSerializer::ToJson(record);
    std::string ids;
    for (int i = 0; ids.size() < (1u << 20); ++i) {
        ids += (ids.empty() ? "\"" : ",\"") + std::string("tutorial_step_") + std::to_string(i) + "\"";
    }
    const std::string empty = "\"PassedTutorialIds\":[]";
    const size_t at = json.find(empty);
    if (at != std::string::npos) {
        json.replace(at, empty.size(), "\"PassedTutorialIds\":[" + ids + "]");
    }
    return "{\"SKPD\":" + json + ",\"SKV\":\"1\"}";
}

void BM_LoadMapAndSaveOneMegabyte(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "fendrel-bench-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    const std::string bytes = MegabyteSave();
    const char* key = fendrel::SaveLoadService::SAVE_KEY_PERSISTENT_DATA;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(folder / "save.json", std::ios::binary | std::ios::trunc) << bytes;
        state.ResumeTiming();
        engine::SaveFile file(folder, "save.json");
        file.Load();
        fendrel::PersistentData record;
        const auto stored = file.ReadRaw(key);
        if (!stored || !fendrel::PersistentDataSerializer::FromJson(*stored, record).isRecord) {
            state.SkipWithError("the save did not load");
            break;
        }
        file.WriteRaw(key, fendrel::PersistentDataSerializer::ToJson(record));
        benchmark::DoNotOptimize(file.Save());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    fs::remove_all(folder);
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_LoadMapAndSaveOneMegabyte)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
