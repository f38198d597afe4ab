/*
 * Keeps one JSON object in memory and carries it to and from one file on disk. Load() clears away
 * what an interrupted save left, reads the file and accepts it only when it parses to an object;
 * an existing file that fails goes to MoveAside(), which either renames it or sets _saveBlocked.
 * The key methods touch memory alone, so changes reach the disk only through Save(), which writes
 * a temp file and renames it over the old one. Save() refuses while _saveBlocked is set; Load()
 * and a successful Delete() clear it.
 */
#include "engine/platform/save/SaveFile.h"

#include "engine/core/Log.h"
#include "engine/json/BoundedJson.h"
#include "engine/platform/SaveFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Defined here so that the header needs no JSON library. root is an object at all times, which the
// key lookups rely on.
struct SaveFile::Data {
    Json root = Json::object();
};

namespace {

std::string Errno() {
    return std::strerror(errno);
}

// Bytes that are not valid UTF-8 become the replacement character; the library's default would
// throw in the middle of a save. An indent of -1 gives one compact line, 2 gives an indented file.
std::string Dump(const Json& j, int indent) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &utc);
    return text;
}

// write() may take only part of the buffer: of 10000 bytes it might accept 4096, and the next
// round then sends the remaining 5904 from offset 4096. A signal that interrupts the call before
// any byte is written (EINTR) is no failure and is retried.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is durable once the folder's entry is on disk too.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SaveFile::SaveFile(std::string fileName) : SaveFile(SaveFolder::Path(), std::move(fileName)) {}

// _path is built from the member _folder, which is declared and so initialised first; the
// parameter has been moved from by then.
SaveFile::SaveFile(fs::path folder, std::string fileName)
    : _folder(std::move(folder)), _path(_folder / fileName), _data(std::make_unique<Data>()) {}

// The destructor and the moves are defaulted here, where Data is complete, because unique_ptr
// needs that to delete it. A moved-from SaveFile has no Data and may only be destroyed or assigned
// to.
SaveFile::~SaveFile() = default;
SaveFile::SaveFile(SaveFile&&) noexcept = default;
SaveFile& SaveFile::operator=(SaveFile&&) noexcept = default;

fs::path SaveFile::TempPath() const {
    return fs::path(_path.string() + ".tmp");
}

// ---- loading ---------------------------------------------------------------------------------

SaveFile::LoadResult SaveFile::Load() {
    // Reset first, so that each early return below leaves an empty object and no state from an
    // earlier load.
    _data->root = Json::object();
    _movedAside.clear();
    _saveBlocked = false;
    std::error_code ec;

    const fs::path temp = TempPath();
    // symlink_status looks at the entry itself, so a link whose target is gone is found too.
    if (fs::exists(fs::symlink_status(temp, ec))) {
        // remove() takes files and empty folders only; anything else there is named as it is.
        if (fs::remove(temp, ec)) {
            Log::Warning("Removed '{}', left by a save that did not finish; '{}' is kept", temp.string(),
                         _path.string());
        } else {
            Log::Warning(
                "'{}' is in the way of saving and cannot be removed ({}); '{}' is kept, and the next "
                "save will fail until it is gone",
                temp.string(), ec ? ec.message() : "it is a folder that is not empty", _path.string());
        }
    }

    const fs::file_status status = fs::status(_path, ec);
    if (!fs::exists(status)) {
        return LoadResult::NoFile;
    }
    if (!fs::is_regular_file(status)) {
        MoveAside("it is not a regular file");
        return LoadResult::Damaged;
    }

    std::ifstream in(_path, std::ios::binary);
    if (!in) {
        MoveAside("it cannot be opened: " + Errno());
        return LoadResult::Damaged;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        MoveAside("it cannot be read: " + Errno());
        return LoadResult::Damaged;
    }
    in.close();

    Json parsed;
    JsonParseFailure failure;
    if (!ParseJsonBounded(text, parsed, failure)) {
        MoveAside("it is not valid JSON: line " + std::to_string(failure.line) + ", column " +
                  std::to_string(failure.column) + ": " + failure.what);
        return LoadResult::Damaged;
    }
    if (!parsed.is_object()) {
        MoveAside(std::string("its top level is ") + parsed.type_name() + ", not an object");
        return LoadResult::Damaged;
    }
    _data->root = std::move(parsed);
    return LoadResult::Loaded;
}

void SaveFile::MoveAside(const std::string& reason) {
    const std::string base = _path.string() + ".corrupt-" + UtcStamp();
    fs::path aside = base;
    std::error_code ec;
    // Renaming onto an existing file would replace it, so a second damaged file within the same
    // second gets -1 after the stamp, the next -2.
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    fs::rename(_path, aside, ec);
    if (ec) {
        // The damaged file still sits at _path, where the rename in Save() would replace it.
        _saveBlocked = true;
        Log::Error(
            "Save file '{}' is damaged ({}) and cannot be moved aside ({}); starting empty, and saving is "
            "disabled so that the file is not overwritten",
            _path.string(), reason, ec.message());
        return;
    }
    _movedAside = aside;
    Log::Error("Save file '{}' is damaged ({}); moved it aside as '{}' and starting empty", _path.string(),
               reason, aside.string());
}

// ---- values ----------------------------------------------------------------------------------

bool SaveFile::Has(std::string_view key) const {
    return _data->root.contains(key);
}

std::optional<std::string> SaveFile::ReadRaw(std::string_view key) const {
    const auto it = _data->root.find(key);
    if (it == _data->root.end()) {
        return std::nullopt;
    }
    // A string comes back with its JSON quotes: the text hi is returned as "hi", four characters.
    // ReadString gives the bare text.
    return Dump(*it, -1);
}

bool SaveFile::WriteRaw(std::string_view key, std::string_view jsonText) {
    Json parsed;
    JsonParseFailure failure;
    if (!ParseJsonBounded(jsonText, parsed, failure)) {
        Log::Error(
            "Save file: the value given for key '{}' is not valid JSON ({}); the key keeps its old value",
            key, failure.what);
        return false;
    }
    _data->root[std::string(key)] = std::move(parsed);
    return true;
}

std::optional<std::string> SaveFile::ReadString(std::string_view key) const {
    const auto it = _data->root.find(key);
    if (it == _data->root.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

void SaveFile::WriteString(std::string_view key, std::string_view value) {
    _data->root[std::string(key)] = std::string(value);
}

bool SaveFile::Remove(std::string_view key) {
    const auto it = _data->root.find(key);
    if (it == _data->root.end()) {
        return false;
    }
    _data->root.erase(it);
    return true;
}

void SaveFile::Clear() {
    _data->root = Json::object();
}

std::vector<std::string> SaveFile::Keys() const {
    std::vector<std::string> keys;
    for (const auto& item : _data->root.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

// ---- writing ---------------------------------------------------------------------------------

bool SaveFile::Save() {
    if (_saveBlocked) {
        Log::Error("Save file '{}' was not written: the damaged file there could not be moved aside at load",
                   _path.string());
        return false;
    }
    if (!SaveFolder::Create(_folder)) {
        Log::Error("Save file '{}' was not written: its folder cannot be created", _path.string());
        return false;
    }
    const std::string bytes = Dump(_data->root, 2) + "\n";
    const fs::path temp = TempPath();
    auto fail = [&](const char* step) {
        // Taken before the temp file is removed, since that call can change errno.
        const std::string why = Errno();
        std::error_code ec;
        fs::remove(temp, ec);
        Log::Error("Save file '{}' was not written ({} failed: {}); the previous file is untouched",
                   _path.string(), step, why);
        return false;
    };

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("creating the temp file");
    }
    if (!WriteAll(fd, bytes)) {
        ::close(fd);
        return fail("writing");
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // on an empty or partial file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) {
        return fail("closing");
    }
    if (_crashBeforeRename) {
        Log::Error("Save file '{}': simulated crash before the rename", _path.string());
        return false;
    }
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        return fail("renaming over the old file");
    }
    if (!SyncFolder(_folder)) {
        // The new file is in place; only its durability across a power cut is in doubt.
        Log::Warning("Save file '{}': syncing the folder failed: {}", _path.string(), Errno());
    }
    return true;
}

bool SaveFile::Delete() {
    std::error_code ec;
    fs::remove(TempPath(), ec);
    std::error_code removeError;
    // A file that is already missing sets no error, so deleting twice succeeds.
    fs::remove(_path, removeError);
    if (removeError) {
        Log::Error("Save file '{}' cannot be deleted: {}", _path.string(), removeError.message());
        return false;
    }
    // No damaged file is left to protect, so Save() may write again.
    _saveBlocked = false;
    return true;
}

}  // namespace engine
