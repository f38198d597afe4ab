#pragma once
// The game's sounds, made by code from short recipes into 44.1 kHz mono 16-bit clips: the same
// samples on every run, and no audio file in the repository. Each clip has a catalogue-style key
// that sound settings and players name.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace content {

inline constexpr int kClipFrequency = 44100;

struct ClipRecipe {
    std::string_view key;
    std::shared_ptr<engine::AudioClip> (*make)();
};

// Every clip of the game, music first.
const std::vector<ClipRecipe>& ClipRecipes();

// Registers every recipe with the engine's clip registry (made on first use).
void RegisterClips();

// The keys the content uses.
inline constexpr std::string_view kMusicOpenSkies = "music_open_skies";
inline constexpr std::string_view kMusicCanyonRun = "music_canyon_run";
inline constexpr std::string_view kMusicPolarLights = "music_polar_lights";
inline constexpr std::string_view kAmbientKeys[3] = {"amb_wind_1", "amb_wind_2", "amb_wind_3"};

}  // namespace content
