#pragma once
// Device: facts about the machine the game runs on and the few things the game asks of it
// (keep the screen awake, quit). The screen's size and safe area are in Screen.h.
#include <string>

namespace engine {

enum class DevicePlatform { Desktop, Android };

class Device {
public:
    // Installed memory in megabytes (SDL's figure; 0 when the platform does not say).
    static int SystemMemoryMB();

    static DevicePlatform Platform();
    static bool IsMobile() { return Platform() != DevicePlatform::Desktop; }

    // Stops the display from dimming or locking while the game runs (a window must be open for it
    // to take effect; the choice is remembered either way).
    static void SetKeepScreenAwake(bool awake);
    static bool KeepScreenAwake();

    // Asks the current engine's loop to end after this frame.
    static void Quit();

    // The stable id of this installation (see DeviceId.h), from the save folder. Loaded once per
    // save folder; never empty.
    static const std::string& Id();
};

}  // namespace engine
