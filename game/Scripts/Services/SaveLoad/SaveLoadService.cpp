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
        // Not an object: the record keeps its defaults.
        if (!stored || !PersistentDataSerializer::FromJson(*stored, _persistentData)) {
            KeepUnreadableFileAside();
        }
    }
    _saveVersion = _saveFile->ReadString(SAVE_KEY_VERSION).value_or(std::string());
}

void SaveLoadService::KeepUnreadableFileAside() {
    // The next save would overwrite the stored progress with defaults: keep a copy of it first.
    const auto now = std::chrono::floor<std::chrono::seconds>(_clock->UtcNow());
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day ymd(day);
    const std::chrono::hh_mm_ss<std::chrono::seconds> time(now - day);
    const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", int(ymd.year()),
                                          unsigned(ymd.month()), unsigned(ymd.day()), time.hours().count(),
                                          time.minutes().count(), time.seconds().count());
    std::filesystem::path aside = _saveFile->Path();
    aside += ".corrupt-" + stamp;
    std::error_code error;
    std::filesystem::copy_file(_saveFile->Path(), aside, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) {
        engine::Log::Error(
            "Error. Saved record \"{}\" cannot be read and its file could not be copied aside ({}); "
            "starting from defaults",
            SAVE_KEY_PERSISTENT_DATA, error.message());
        return;
    }
    engine::Log::Error(
        "Error. Saved record \"{}\" cannot be read; kept the file as '{}' and starting from defaults",
        SAVE_KEY_PERSISTENT_DATA, aside.string());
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

} // namespace fendrel
