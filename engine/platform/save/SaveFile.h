#pragma once
// SaveFile: a JSON object of keys to values, kept in memory and written to one file.
//
// Values go in and out as JSON text (ReadRaw/WriteRaw), so callers serialise their own records
// without this header exposing a JSON library; plain strings have their own shortcut.
//
// Safety rules:
// - Save() writes atomically: a temp file in the same folder, written, fsynced, renamed over the
//   old file, then the folder fsynced. A crash at any moment leaves either the old or the new file.
// - Load() never lets a damaged file be overwritten by the next Save(): a file that cannot be read,
//   is not JSON, or whose top level is not an object is moved aside as
//   `<name>.corrupt-<UTC YYYYMMDD-HHMMSS>` with an error in the log, and the save starts empty.
//   If it cannot even be moved, saving stays disabled (an error each time) until Delete().
// - A temp file left by an interrupted save is removed at load; the real file is the truth.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SaveFile {
public:
    enum class LoadResult {
        NoFile,  // nothing saved yet: empty
        Loaded,
        Damaged,  // moved aside (or left in place, saving disabled): empty
    };

    // <SaveFolder::Path()>/<fileName>.
    explicit SaveFile(std::string fileName = "save.json");
    SaveFile(std::filesystem::path folder, std::string fileName);
    ~SaveFile();
    SaveFile(SaveFile&&) noexcept;
    SaveFile& operator=(SaveFile&&) noexcept;

    const std::filesystem::path& Path() const { return _path; }
    const std::filesystem::path& Folder() const { return _folder; }

    // Replaces what is in memory by the file's contents.
    LoadResult Load();
    // Where the last Load() moved a damaged file (empty if it did not).
    const std::filesystem::path& MovedAsideTo() const { return _movedAside; }

    bool Has(std::string_view key) const;
    // The value as compact JSON text.
    std::optional<std::string> ReadRaw(std::string_view key) const;
    // False (with an error naming the key) when jsonText is not JSON; the key keeps its value.
    bool WriteRaw(std::string_view key, std::string_view jsonText);
    // Absent when the key is missing or holds something other than a string.
    std::optional<std::string> ReadString(std::string_view key) const;
    void WriteString(std::string_view key, std::string_view value);
    bool Remove(std::string_view key);
    void Clear();
    std::vector<std::string> Keys() const;

    // Writes everything in memory to the file, creating the folder if needed. False, with an
    // error in the log, if it did not happen; the old file is then untouched.
    bool Save();
    // Removes the file and any temp file; what is in memory stays (a later Save() writes it).
    bool Delete();

    // Tests: make Save() stop after the temp file is written and synced, as a crash before the
    // rename would.
    void SimulateCrashBeforeRename(bool crash) { _crashBeforeRename = crash; }

private:
    struct Data;

    std::filesystem::path TempPath() const;
    void MoveAside(const std::string& reason);

    std::filesystem::path _folder;
    std::filesystem::path _path;
    std::filesystem::path _movedAside;
    std::unique_ptr<Data> _data;
    bool _saveBlocked = false;
    bool _crashBeforeRename = false;
};

}  // namespace engine
