#pragma once
// SaveFolder: where the player's data lives (save file, analytics log, device id).
//
// The first of these that is set wins:
//   1. the override (the app passes --save-dir here),
//   2. the environment variable <APP>_SAVE_DIR (FENDREL_SAVE_DIR),
//   3. $XDG_DATA_HOME/<app> (only an absolute XDG_DATA_HOME counts, as the XDG rules say),
//   4. $HOME/.local/share/<app>,
//   5. ./<app>-data, with a warning, when not even HOME is set.
// Nothing is created until Ensure() is called (the save file does so before writing).
#include <filesystem>
#include <string>

namespace engine {

class SaveFolder {
public:
    // The folder and variable names derive from it; "fendrel" unless set.
    static void SetApplicationName(std::string name);
    static const std::string& ApplicationName();
    // The name of the environment variable of step 2 ("FENDREL_SAVE_DIR").
    static std::string EnvironmentVariable();

    // An empty path removes the override.
    static void SetOverride(std::filesystem::path folder);
    static const std::filesystem::path& Override();

    static std::filesystem::path Path();
    // Resolves and creates the folder. On failure logs an error naming it and returns false.
    static bool Ensure(std::filesystem::path& folder);
    // Creates `folder` with its parents; false (with an error in the log) when it cannot.
    static bool Create(const std::filesystem::path& folder);
};

}  // namespace engine
