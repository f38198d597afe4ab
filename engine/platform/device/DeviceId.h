#pragma once
// DeviceId: a random identifier (UUID version 4) made once per installation and kept in the file
// `device-id` of the save folder, so that analytics of one device can be told apart. The id is
// never logged in full: log ShortForm() of it.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DeviceId {
public:
    static constexpr const char* kFileName = "device-id";

    // The id stored in `folder`, or a new one written there. A file that does not hold an id is
    // replaced with a new one (warning in the log); a folder that cannot be written gives an id
    // that lasts for this run only (error in the log). Never empty.
    static std::string LoadOrCreate(const std::filesystem::path& folder);

    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case hex, y one of 8, 9, a, b.
    static std::string Generate();
    static bool IsValid(std::string_view id);
    // The first eight characters and an ellipsis: enough to tell devices apart in a log.
    static std::string ShortForm(std::string_view id);
};

}  // namespace engine
