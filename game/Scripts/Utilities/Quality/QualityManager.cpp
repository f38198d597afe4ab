/*
 * Chooses a tier by system memory and applies it through the target interface. Initialize asks
 * PickTier for a tier on mobile only; desktop gets a fixed frame rate and ignores the tiers. Every
 * path ends by turning vsync off, then logging and returning the same line.
 */
#include "game/Scripts/Utilities/Quality/QualityManager.h"

#include "engine/core/Log.h"
#include "game/Scripts/Utilities/Quality/QualitySetting.h"

#include <fmt/format.h>

namespace fendrel {

const QualitySetting* QualityManager::PickTier(const std::vector<const QualitySetting*>& tiers,
                                               float memoryMb) {
    const QualitySetting* best = nullptr;
    for (const QualitySetting* tier : tiers) {
        // The comparison is strict, so a device exactly at a threshold falls to the tier below:
        // with thresholds 0, 2000 and 4000, a 4000 MB device gets 2000. Null entries are skipped,
        // and of equal thresholds the first in the list wins.
        if (tier != nullptr && tier->MemoryThreshold() < memoryMb &&
            (best == nullptr || tier->MemoryThreshold() > best->MemoryThreshold())) {
            best = tier;
        }
    }
    return best;
}

std::string QualityManager::Initialize(IQualityTarget& target,
                                       const std::vector<const QualitySetting*>& tiers) {
    target.KeepScreenAwake();
    target.SetMultiTouch(false);
    std::string line;
    if (target.IsMobile()) {
        const float memory = target.SystemMemoryMb();
        if (const QualitySetting* tier = PickTier(tiers, memory)) {
            // The cast drops the fraction: 0.75 of 1170 is 877.5 and gives 877.
            const auto width =
                static_cast<int32_t>(tier->ResolutionMultiplier() * static_cast<float>(target.ScreenWidth()));
            const auto height = static_cast<int32_t>(tier->ResolutionMultiplier() *
                                                     static_cast<float>(target.ScreenHeight()));
            target.SetTargetFrameRate(tier->TargetFps());
            target.SetQualityLevel(tier->QualityLevel());
            target.SetResolution(width, height, true);
            line = fmt::format("Quality: {} MB device, tier above {} MB: {} fps, level {}, {}x{}; vsync off",
                               memory, tier->MemoryThreshold(), tier->TargetFps(), tier->QualityLevel(),
                               width, height);
        } else {
            line = fmt::format("Quality: {} MB device is below every tier; engine defaults kept, vsync off",
                               memory);
        }
    } else {
        target.SetTargetFrameRate(kDesktopFrameRate);
        line = fmt::format("Quality: desktop, {} fps, vsync off", kDesktopFrameRate);
    }
    // Placed after the branches so that it also covers a mobile device that matched no tier.
    target.SetVSync(0);
    engine::Log::Info("{}", line);
    return line;
}

}  // namespace fendrel
