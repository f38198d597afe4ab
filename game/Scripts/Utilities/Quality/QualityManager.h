#pragma once
// Fixes the frame rate, render quality and resolution for the device before the first scene loads.
#include <cstdint>
#include <string>
#include <vector>

namespace fendrel {

class QualitySetting;

// What the start-up may change on the device; the host fills it from the platform layer.
class IQualityTarget {
public:
    virtual ~IQualityTarget() = default;
    virtual bool IsMobile() const = 0;
    virtual float SystemMemoryMb() const = 0;
    virtual int32_t ScreenWidth() const = 0;
    virtual int32_t ScreenHeight() const = 0;
    virtual void KeepScreenAwake() = 0;
    virtual void SetMultiTouch(bool enabled) = 0;
    virtual void SetVSync(int32_t interval) = 0;
    virtual void SetTargetFrameRate(int32_t fps) = 0;
    virtual void SetQualityLevel(int32_t level) = 0;
    virtual void SetResolution(int32_t width, int32_t height, bool fullScreen) = 0;
};

class QualityManager {
public:
    static constexpr int32_t kDesktopFrameRate = 60;

    // The tier with the greatest threshold below the device's memory, whatever the tiers' order;
    // null when the device is below all of them.
    static const QualitySetting* PickTier(const std::vector<const QualitySetting*>& tiers, float memoryMb);

    // Applies the device's settings and logs one line saying what; returns that line.
    static std::string Initialize(IQualityTarget& target, const std::vector<const QualitySetting*>& tiers);
};

}  // namespace fendrel
