/*
 * Makes a random version 4 UUID and keeps it as a line of text in a folder. LoadOrCreate accepts a
 * stored id only if IsValid passes the trimmed text; otherwise it generates one, writes it and
 * returns it even when the write fails.
 */
#include "engine/platform/device/DeviceId.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Upper-case digits are refused, so a file with an upper-case UUID counts as holding no id.
bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The stored line ends in a newline, which must go before the exact length check in IsValid. Text
// of blanks alone gives an empty string.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Written beside the target and renamed over it, so a crash never leaves half an id behind.
bool WriteAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The stream lives in this inner scope so that it is closed before the rename; some
        // platforms refuse to rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot open " + temp.string() + " for writing";
            return false;
        }
        out << text << '\n';
        // Brings buffered write errors out now, while the stream's state can still be checked.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string DeviceId::Generate() {
    std::random_device entropy;
    std::mt19937_64 bits((static_cast<uint64_t>(entropy()) << 32) ^ entropy());
    uint64_t high = bits();
    uint64_t low = bits();
    // Bits 12 to 15 are the first digit of the third group, so abcd there becomes 4bcd. Below, the
    // top two bits of low become 10, so f123 becomes b123.
    high = (high & ~0xF000ull) | 0x4000ull;                // version 4
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);  // variant 10xx
    // 32 digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

bool DeviceId::IsValid(std::string_view id) {
    if (id.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !IsHex(id[i])) {
            return false;
        }
    }
    const char variant = id[19];
    return id[14] == '4' && (variant == '8' || variant == '9' || variant == 'a' || variant == 'b');
}

std::string DeviceId::ShortForm(std::string_view id) {
    return std::string(id.substr(0, 8)) + "\u2026";
}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kFileName;
    std::error_code ec;
    // With an error code passed in, a failed check gives false instead of throwing, and a new id
    // is made.
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string id = Trimmed(text.str());
        if (IsValid(id)) {
            Log::Info("Device id {}", ShortForm(id));
            return id;
        }
        Log::Warning("Device id file {} does not hold a device id; making a new one", path.string());
    }

    std::string id = Generate();
    std::string error;
    // The result is not looked at here: if the folder is still absent, opening the temporary file
    // fails and is reported.
    std::filesystem::create_directories(folder, ec);
    if (!WriteAtomically(path, id, error)) {
        Log::Error("Device id cannot be stored ({}); using {} for this run only", error, ShortForm(id));
        return id;
    }
    Log::Info("Device id {} (new)", ShortForm(id));
    return id;
}

}  // namespace engine
