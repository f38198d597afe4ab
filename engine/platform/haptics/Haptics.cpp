/*
 * Turns preset numbers into rumble calls and a bounded history. Play looks for a device on first
 * use, finds the preset's feel, asks SDL to rumble and adds a record whether or not a motor ran.
 * The search happens once per system, so a device connected later is not picked up.
 */
#include "engine/platform/haptics/Haptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

HapticsSystem::HapticsSystem(Engine& engine) : _engine(engine) {
    // The whole history up front: a request in play never allocates.
    _played.reserve(kMaxRecords);
}

HapticsSystem::~HapticsSystem() {
    // The device is closed before the subsystem it came from is shut down.
    if (_device != nullptr) {
        SDL_HapticClose(_device);
    }
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void HapticsSystem::DefinePreset(HapticPreset preset, HapticFeel feel) {
    feel.strength = std::clamp(feel.strength, 0.f, 1.f);
    // Redefining a preset overwrites its entry, so each preset appears at most once.
    for (auto& [id, existing] : _feels) {
        if (id == preset) {
            existing = feel;
            return;
        }
    }
    _feels.emplace_back(preset, feel);
}

HapticFeel HapticsSystem::FeelOf(HapticPreset preset) const {
    auto find = [this](HapticPreset id) -> const HapticFeel* {
        for (const auto& [key, feel] : _feels) {
            if (key == id) {
                return &feel;
            }
        }
        return nullptr;
    };
    if (const HapticFeel* feel = find(preset)) {
        return *feel;
    }
    // The fallback is looked up on each call, so it may be defined after it was chosen.
    if (_hasFallback) {
        if (const HapticFeel* feel = find(_fallback)) {
            return *feel;
        }
    }
    return HapticFeel{};
}

bool HapticsSystem::HasDevice() {
    OpenDevice();
    return _device != nullptr;
}

void HapticsSystem::OpenDevice() {
    if (_searched) {
        return;
    }
    // Set before the attempt, so a failed search is not repeated on every Play.
    _searched = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info("Haptics: not available ({}); presets are recorded only", SDL_GetError());
        return;
    }
    _subsystemStarted = true;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device == nullptr) {
            continue;
        }
        // The first device that passes both calls is kept open; one that fails is closed and the
        // next is tried.
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            _device = device;
            Log::Info("Haptics: using {}", SDL_HapticName(i) ? SDL_HapticName(i) : "a rumble device");
            return;
        }
        SDL_HapticClose(device);
    }
    Log::Info("Haptics: no rumble device; presets are recorded only");
}

void HapticsSystem::Play(HapticPreset preset) {
    OpenDevice();
    HapticRecord record;
    record.preset = preset;
    record.frame = _engine.GetTime().frameCount;
    if (_device != nullptr) {
        const HapticFeel feel = FeelOf(preset);
        record.onDevice = SDL_HapticRumblePlay(_device, feel.strength, feel.durationMs) == 0;
    }
    // A long session taps thousands of times: keep the recent history only.
    if (_played.size() >= kMaxRecords) {
        // At 1024 records the oldest 512 go, so the cost of moving the rest falls on one request
        // in 512.
        _played.erase(_played.begin(), _played.begin() + kMaxRecords / 2);
    }
    _played.push_back(record);
}

}  // namespace engine
