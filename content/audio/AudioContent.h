#pragma once
// The sound of the game as content: the mixer's tuning, the project-wide audio services, the sound
// emitter template and the Game scene's ambient bed.
#include "engine/core/GameObject.h"
#include "engine/di/Prefab.h"
#include "game/Scripts/Services/Audio/AudioSettingsChanger.h"
#include "game/Scripts/Services/Audio/MusicPlayer.h"
#include "game/Scripts/Services/Audio/SfxPlayer.h"

namespace content {

inline constexpr const char* kSfxEmitterKey = "tmpl_sfx_emitter";

struct AudioServices {
    fendrel::AudioSettingsChanger* settingsChanger = nullptr;
    fendrel::MusicPlayer* musicPlayer = nullptr;
    fendrel::SfxPlayer* sfxPlayer = nullptr;
};

inline constexpr const char* kProjectAudioKey = "project_audio";

// The three audio services of the project context, each on its own object under `parent`.
AudioServices AddAudioServices(engine::BuildContext& ctx, engine::Transform& parent);

// The project context's audio as a template: "AudioSettingsChanger", "MusicPlayer" and "SfxPlayer"
// under `root`, which the context's layout nests and its installer names.
void BuildProjectAudio(engine::BuildContext& ctx, engine::GameObject& root);

// One sound source, silent until told to play.
void BuildSfxEmitter(engine::BuildContext& ctx, engine::GameObject& root);

// The wind under every level: random beds of the ambient list, one after another, on SFX.
void AddAmbientBed(engine::BuildContext& ctx);

}  // namespace content
