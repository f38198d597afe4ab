#pragma once
#include <optional>
#include <string>

namespace fendrel {

struct WeaponData {
    std::optional<std::string> Id;  // absent until set
    bool IsUnlocked = false;
};

} // namespace fendrel
