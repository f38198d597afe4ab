#include "game/Scripts/Services/SaveLoad/SaveLoadService.h"

#include "engine/core/Log.h"
#include "game/Scripts/Services/SaveLoad/PersistentDataSerializer.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fendrel {

void SaveLoadService::Construct(engine::SaveFile& saveFile, engine::IClock& clock) {
    _saveFile = &saveFile;
    _clock = &clock;
    Load();
}

void SaveLoadService::Load() {
    // A damaged file is moved aside by the save file itself, which then reads as empty.
    _saveFile->Load();
    _existsSavedData = _saveFile->Has(SAVE_KEY_PERSISTENT_DATA);

    // Filled in place: the record is this one object for the whole run.
    _persistentData = fendrel::PersistentData(_clock->UtcNow());
    if (_existsSavedData) {
        std::optional<std::string> stored = _saveFile->ReadRaw(SAVE_KEY_PERSISTENT_DATA);
        const PersistentDataSerializer::Reading reading =
            stored ? PersistentDataSerializer::FromJson(*stored, _persistentData)
                   : PersistentDataSerializer::Reading{};
        if (!reading.isRecord) {
            // Not an object: the record keeps its defaults.
            KeepFileAside("cannot be read; starting from defaults");
        } else if (reading.refusedValues > 0) {
            // The refused values stay in the file only until the next save: keep what was stored.
            KeepFileAside(
                fmt::format("holds {} value(s) the game cannot use (see above); they keep their "
                            "defaults",
                            reading.refusedValues));
        }
    }
    _saveVersion = _saveFile->ReadString(SAVE_KEY_VERSION).value_or(std::string());
}

void SaveLoadService::KeepFileAside(const std::string& problem) {
    // The next save would overwrite the stored progress with defaults: keep a copy of it first.
    const auto now = std::chrono::floor<std::chrono::seconds>(_clock->UtcNow());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss<std::chrono::seconds> time(now - day);
    const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", int(ymd.year()),
                                          unsigned(ymd.month()), unsigned(ymd.day()), time.hours().count(),
                                          time.minutes().count(), time.seconds().count());
    const std::string base = _saveFile->Path().string() + ".corrupt-" + stamp;
    std::filesystem::path aside = base;
    std::error_code error;
    // A copy kept earlier in the same second may hold other progress: never write over one.
    for (int n = 1; std::filesystem::exists(aside, error) && n < 1000; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::filesystem::copy_file(_saveFile->Path(), aside, std::filesystem::copy_options::none, error);
    if (error) {
        engine::Log::Error("Error. Saved record \"{}\" {}; its file could not be copied aside ({})",
                           SAVE_KEY_PERSISTENT_DATA, problem, error.message());
        return;
    }
    engine::Log::Error("Error. Saved record \"{}\" {}; kept the file as '{}'", SAVE_KEY_PERSISTENT_DATA,
                       problem, aside.string());
}

void SaveLoadService::Save() {
    _saveFile->WriteRaw(SAVE_KEY_PERSISTENT_DATA, PersistentDataSerializer::ToJson(_persistentData));
    _saveVersion = SAVE_VERSION;
    _saveFile->WriteString(SAVE_KEY_VERSION, SAVE_VERSION);
    _saveFile->Save();
}

void SaveLoadService::Delete() {
    _saveFile->Delete();
}

}  // namespace fendrel
