/*
 * Answers questions about the machine from SDL and the build target, and keeps process-wide state:
 * the last keep-awake choice and the latest id with its folder. Quit does nothing when no engine
 * is current.
 */
#include "engine/platform/device/Device.h"

#include "engine/core/Engine.h"
#include "engine/platform/SaveFolder.h"
#include "engine/platform/device/DeviceId.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

namespace {
bool g_keepAwake = false;
std::filesystem::path g_idFolder;
std::string g_id;
}  // namespace

int Device::SystemMemoryMB() {
    return SDL_GetSystemRAM();
}

DevicePlatform Device::Platform() {
#if defined(__ANDROID__)
    return DevicePlatform::Android;
#else
    return DevicePlatform::Desktop;
#endif
}

void Device::SetKeepScreenAwake(bool awake) {
    g_keepAwake = awake;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Device::KeepScreenAwake() {
    return g_keepAwake;
}

void Device::Quit() {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->RequestQuit();
    }
}

const std::string& Device::Id() {
    const std::filesystem::path folder = SaveFolder::Path();
    // Only the latest folder is cached: going from folder A to B and back reads A's file again.
    if (g_id.empty() || folder != g_idFolder) {
        g_id = DeviceId::LoadOrCreate(folder);
        g_idFolder = folder;
    }
    return g_id;
}

}  // namespace engine
