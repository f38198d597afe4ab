#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace fendrel {

// One game upgrade's saved state.
struct UpgradeData {
    std::string Id;
    int32_t Initial = 0;
    int32_t Level = 1;
    int32_t Step = 0;

    UpgradeData() = default;
    explicit UpgradeData(std::string id) : Id(std::move(id)) {}
};

} // namespace fendrel
