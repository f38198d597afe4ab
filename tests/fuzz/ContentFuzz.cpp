// One content file through the catalogue and the validator, the rest of the shipped content around
// it. The input is "<file>\n<bytes>": the file of the content folder the bytes replace (a name the
// folder lacks picks one of its files). Any input must end in a report, never a crash or a hang.
#include "content/ContentLibrary.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path g_folder;
std::vector<std::string> g_files;  // relative to the folder, sorted

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    content::RegisterAll();
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "fendrel-fuzz-content-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    g_folder = pattern;
    fs::copy(FENDREL_CONTENT_DIR, g_folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::recursive_directory_iterator(g_folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            g_files.push_back(fs::relative(entry.path(), g_folder).string());
        }
    }
    std::sort(g_files.begin(), g_files.end());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    std::string file = input.substr(0, newline);
    if (std::find(g_files.begin(), g_files.end(), file) == g_files.end()) {
        file = g_files[std::hash<std::string>()(file) % g_files.size()];
    }
    const std::string bytes = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    const fs::path path = g_folder / file;
    std::string original;
    {
        std::ifstream in(path, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    try {
        const engine::Catalogue catalogue = engine::Catalogue::Open(g_folder.string());
        engine::ContentValidator(catalogue).ValidateAll();
    } catch (const engine::ContentError&) {
        // A manifest that cannot be used: reported as such.
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
    return 0;
}
