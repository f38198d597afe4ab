/*
 * Carries the values QualityManager compares and applies for a class of devices, together with
 * their allowed ranges. The constructor stores its arguments unchecked, so a value out of range is
 * reported only when Validate runs.
 */
#pragma once
#include "engine/assets/SettingsAsset.h"

#include <cstdint>

namespace fendrel {

// One device tier: it applies to devices with more system memory than its threshold.
class QualitySetting final : public engine::SettingsAsset {
public:
    QualitySetting() = default;
    QualitySetting(float memoryThreshold, float resolutionMultiplier, int32_t qualityLevel, int32_t targetFps)
        : _memoryThreshold(memoryThreshold),
          _resolutionMultiplier(resolutionMultiplier),
          _qualityLevel(qualityLevel),
          _targetFps(targetFps) {}

    float MemoryThreshold() const { return _memoryThreshold; }  // MB
    float ResolutionMultiplier() const { return _resolutionMultiplier; }
    int32_t QualityLevel() const { return _qualityLevel; }
    int32_t TargetFps() const { return _targetFps; }

    void Validate(engine::ValidationContext& context) const override {
        // Zero is allowed: PickTier compares strictly, so such a tier still matches any device
        // reporting more than 0 MB.
        context.Require(_memoryThreshold >= 0, "_memoryThreshold", "must not be negative");
        // The upper bound means a tier can lower the screen's resolution but not raise it; a
        // multiplier of 0 would ask for a 0x0 resolution.
        context.Require(_resolutionMultiplier > 0 && _resolutionMultiplier <= 1, "_resolutionMultiplier",
                        "must be above 0 and at most 1");
        context.Require(_qualityLevel >= 0, "_qualityLevel", "must not be negative");
        context.Require(_targetFps > 0, "_targetFps", "must be above 0");
    }

private:
    float _memoryThreshold = 0.0f;
    float _resolutionMultiplier = 1.0f;
    int32_t _qualityLevel = 0;
    int32_t _targetFps = 60;
    ENGINE_SETTINGS_FIELDS(QualitySetting, _memoryThreshold, _resolutionMultiplier, _qualityLevel, _targetFps)
};

}  // namespace fendrel
