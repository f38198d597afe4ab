#include "game/Scripts/Utilities/Pooling/PoolingSettings.h"

#include <string>

namespace fendrel {

void PoolingSettings::Validate(engine::ValidationContext& context) const {
    for (size_t i = 0; i < _poolsSettings.size(); ++i) {
        const PoolSettings& entry = _poolsSettings[i];
        const std::string field = "_poolsSettings[" + std::to_string(i) + "]";
        context.Require(entry.OriginalPrefab().RuntimeKeyIsValid(), field, "names a template");
        context.Require(entry.InitialAmount() >= 0, field, "_initialAmount is not negative");
    }
}

} // namespace fendrel
