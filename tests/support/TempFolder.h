#pragma once
// The one temporary-folder helper of the tests: a folder of its own for each test (saves, content),
// removed afterwards; and UTC dates to compare.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fendreltest {

class TempFolder {
public:
    // `tag` goes into the folder's name, to tell whose a folder left by a crashed test is.
    explicit TempFolder(const std::string& tag = "test") {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() /
                ("fendrel-" + tag + "-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // Creates the folders on the way.
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((_path / name).parent_path());
        std::ofstream out(_path / name, std::ios::binary);
        out << text;
    }
    std::string Read(const std::string& name) const { return ReadFile(_path / name); }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Files whose name starts with `prefix`.
    std::vector<std::filesystem::path> Find(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

private:
    std::filesystem::path _path;
};

// 2024-02-28T13:00:00Z and the like.
inline std::chrono::system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0,
                                                 int s = 0) {
    using namespace std::chrono;
    return sys_days(year_month_day{year(y), month(mo), day(d)}) + hours(h) + minutes(mi) + seconds(s);
}

}  // namespace fendreltest
