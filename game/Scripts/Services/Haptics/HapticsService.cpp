/*
 * Plays presets along two paths: Haptic asks the saved setting first, while the start-up tap goes
 * straight to PerformHaptic. Before Construct, Haptic does nothing.
 */
#include "game/Scripts/Services/Haptics/HapticsService.h"

#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

namespace fendrel {

void HapticsService::Construct(ISaveLoadService& saveLoadService) {
    // Only the address is kept, so the save service must outlive this one.
    _saveLoadService = &saveLoadService;
    Initialize(engine::Device::Platform());
}

void HapticsService::Initialize(engine::DevicePlatform platform) {
    if (platform == engine::DevicePlatform::Android) {
        PerformHaptic(HapticTypes::LightestImpact);
    }
}

void HapticsService::Haptic(HapticTypes hapticType) {
    if (_saveLoadService != nullptr && _saveLoadService->PersistentData().SettingsData.IsVibrationOn) {
        PerformHaptic(hapticType);
    }
}

void HapticsService::PerformHaptic(HapticTypes presetType) {
    // The cast carries the number over, so HapticTypes must keep the same values as
    // engine::HapticPreset.
    const auto preset = static_cast<engine::HapticPreset>(presetType);
    engine::Haptics::SetFallbackPreset(preset);
    engine::Haptics::Play(preset);
}

}  // namespace fendrel
