#pragma once
// Plays haptic presets through the platform's haptics when the saved vibration setting is on; the
// setting is read at every call, so a change in the settings takes effect at once. On Android the
// service greets the player with the lightest tap when it is made, whatever the setting.
#include "engine/platform/device/Device.h"
#include "game/Scripts/Services/Haptics/IHapticsService.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

namespace fendrel {

class ISaveLoadService;

class HapticsService final : public IHapticsService {
public:
    void Construct(ISaveLoadService& saveLoadService);
    // The platform is passed for tests; the container's call uses the running one.
    void Initialize(engine::DevicePlatform platform);

    void Haptic(HapticTypes hapticType) override;
    // Plays without looking at the setting.
    void PerformHaptic(HapticTypes presetType);

private:
    ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace fendrel
