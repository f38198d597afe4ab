#pragma once
// Haptics: short vibration patterns ("presets") named by a number that the game chooses. A preset
// plays on the device's rumble motor through SDL where there is one (phones; rarely on desktop);
// every request is also recorded, device or not, so that tests can read what was played.
// How a preset feels is set with DefinePreset; an undefined preset plays the fallback preset's feel,
// and without that a light 20 ms tap.
#include "engine/core/Engine.h"

#include <cstdint>
#include <vector>

struct _SDL_Haptic;

namespace engine {

using HapticPreset = int;

struct HapticFeel {
    float strength = 0.35f;  // 0..1
    uint32_t durationMs = 20;
};

struct HapticRecord {
    HapticPreset preset = 0;
    bool onDevice = false;  // a motor was asked to run
    uint64_t frame = 0;     // the engine frame of the request
};

class HapticsSystem final : public IEngineService {
public:
    static constexpr size_t kMaxRecords = 1024;

    explicit HapticsSystem(Engine& engine);
    ~HapticsSystem() override;

    void Play(HapticPreset preset);
    void SetFallbackPreset(HapticPreset preset) {
        _fallback = preset;
        _hasFallback = true;
    }
    HapticPreset FallbackPreset() const { return _fallback; }
    void DefinePreset(HapticPreset preset, HapticFeel feel);
    HapticFeel FeelOf(HapticPreset preset) const;

    // True when a rumble device was found (the first Play looks for one).
    bool HasDevice();
    // The most recent requests (up to kMaxRecords), oldest first.
    const std::vector<HapticRecord>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    void OpenDevice();

    Engine& _engine;
    std::vector<std::pair<HapticPreset, HapticFeel>> _feels;
    std::vector<HapticRecord> _played;
    HapticPreset _fallback = 0;
    bool _hasFallback = false;
    bool _searched = false;
    bool _subsystemStarted = false;
    _SDL_Haptic* _device = nullptr;
};

// The current engine's haptics.
class Haptics {
public:
    static HapticsSystem& System() { return Engine::Current().Service<HapticsSystem>(); }

    static void Play(HapticPreset preset) { System().Play(preset); }
    static void SetFallbackPreset(HapticPreset preset) { System().SetFallbackPreset(preset); }
    static void DefinePreset(HapticPreset preset, HapticFeel feel) { System().DefinePreset(preset, feel); }
    static bool HasDevice() { return System().HasDevice(); }
    static const std::vector<HapticRecord>& Played() { return System().Played(); }
    static void ClearPlayed() { System().ClearPlayed(); }
};

}  // namespace engine
