/*
 * Resolves the data folder anew on each call and creates it on request. Path only chooses; Ensure
 * hands its choice to Create, which touches the disk. The application name and the override are
 * process-wide state, so set them before the first lookup: a later change redirects new calls but
 * moves no existing files.
 */
#include "engine/platform/SaveFolder.h"

#include "engine/core/Log.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so static initialisers elsewhere can call this.
std::string& AppName() {
    static std::string name = "fendrel";
    return name;
}

fs::path& OverridePath() {
    static fs::path path;
    return path;
}

// A variable that is set but empty counts as unset, so Path moves on to its next choice.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

}  // namespace

void SaveFolder::SetApplicationName(std::string name) {
    AppName() = std::move(name);
}
const std::string& SaveFolder::ApplicationName() {
    return AppName();
}

// Letters become upper case and anything not alphanumeric an underscore: "my-game" gives
// MY_GAME_SAVE_DIR. The unsigned char casts matter because the cctype functions are undefined for
// negative values.
std::string SaveFolder::EnvironmentVariable() {
    std::string var;
    for (char c : AppName()) {
        var += std::isalnum(static_cast<unsigned char>(c))
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                   : '_';
    }
    return var + "_SAVE_DIR";
}

void SaveFolder::SetOverride(fs::path folder) {
    OverridePath() = std::move(folder);
}
const fs::path& SaveFolder::Override() {
    return OverridePath();
}

fs::path SaveFolder::Path() {
    if (!OverridePath().empty()) {
        return OverridePath();
    }
    const std::string var = EnvironmentVariable();
    if (const char* dir = Env(var.c_str())) {
        // Taken as given, so a relative path is accepted here, unlike in XDG_DATA_HOME.
        return fs::path(dir);
    }
    if (const char* xdg = Env("XDG_DATA_HOME")) {
        if (fs::path(xdg).is_absolute()) {
            return fs::path(xdg) / AppName();
        }
    }
    if (const char* home = Env("HOME")) {
        return fs::path(home) / ".local" / "share" / AppName();
    }
    const fs::path fallback = fs::path(".") / (AppName() + "-data");
    Log::Warning("Save folder: neither {}, XDG_DATA_HOME nor HOME is set; using '{}'", var,
                 fallback.string());
    return fallback;
}

bool SaveFolder::Create(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        return true;
    }
    fs::create_directories(folder, ec);
    // A plain file may hold the name without ec being set, so the result is checked as well.
    if (ec || !fs::is_directory(folder)) {
        Log::Error("Save folder '{}' cannot be created: {}", folder.string(),
                   ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    return true;
}

bool SaveFolder::Ensure(fs::path& folder) {
    // The path is assigned even when creation then fails.
    folder = Path();
    return Create(folder);
}

}  // namespace engine
