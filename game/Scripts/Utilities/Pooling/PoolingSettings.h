#pragma once
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Utilities/Pooling/PoolSettings.h"

#include <vector>

namespace fendrel {

// The templates the pool makes ahead of time, in order.
class PoolingSettings final : public engine::SettingsAsset {
public:
    PoolingSettings() = default;
    explicit PoolingSettings(std::vector<PoolSettings> poolsSettings)
        : _poolsSettings(std::move(poolsSettings)) {}

    const std::vector<PoolSettings>& PoolsSettings() const { return _poolsSettings; }

    // Every entry names a template of the catalogue and a non-negative amount.
    void Validate(engine::ValidationContext& context) const override;

private:
    std::vector<PoolSettings> _poolsSettings;
    ENGINE_SETTINGS_FIELDS(PoolingSettings, _poolsSettings)
};

}  // namespace fendrel
