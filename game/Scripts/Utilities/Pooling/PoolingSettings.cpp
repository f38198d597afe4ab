#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"

#include <cstdint>
#include <string>

namespace fendrel {

namespace {
// Every instance is made while the project context starts, before the first frame: far past any
// pool the game fills, and small enough that a start never stalls on one.
constexpr int32_t MaxInitialAmount = 1000;
}  // namespace

void PoolingSettings::Validate(engine::ValidationContext& context) const {
    for (size_t i = 0; i < _poolsSettings.size(); ++i) {
        const PoolSettings& entry = _poolsSettings[i];
        const std::string field = "_poolsSettings[" + std::to_string(i) + "]";
        context.Require(entry.OriginalPrefab().RuntimeKeyIsValid(), field, "names a template");
        context.Require(entry.InitialAmount() >= 0, field, "_initialAmount is not negative");
        context.Require(entry.InitialAmount() <= MaxInitialAmount, field,
                        "_initialAmount is at most " + std::to_string(MaxInitialAmount));
    }
}

}  // namespace fendrel
