#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace fendrel {

// One skill card, or one skill chosen for the coming run.
struct SkillInfo {
    std::string Id;
    int32_t Level = 1;

    SkillInfo() = default;
    SkillInfo(std::string id, int32_t level) : Id(std::move(id)), Level(level) {}
    friend bool operator==(const SkillInfo&, const SkillInfo&) = default;
};

}  // namespace fendrel
