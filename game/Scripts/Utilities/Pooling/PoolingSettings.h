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

    // Every entry names a template and a non-negative amount.
    void Validate(engine::ValidationContext& context) const override;
    // The pool list is the plan for every pooled template, including those still to come: pools
    // are filled ahead of time only once all of them exist, and made on first use until then.
    bool NamesTemplatesAhead() const override { return true; }

private:
    std::vector<PoolSettings> _poolsSettings;
    ENGINE_SETTINGS_FIELDS(PoolingSettings, _poolsSettings)
};

}  // namespace fendrel
