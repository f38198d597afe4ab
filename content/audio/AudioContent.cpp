/*
 * Wires the sound components onto game objects and hands each one its source, clip keys or emitter
 * reference. The project services are built together by AddAudioServices, which BuildProjectAudio
 * wraps as a template. The emitter template and the ambient bed are built separately. Music and
 * ambience share AddFlatSource, so both are unpanned, non-positional and routed to a mixer group,
 * while the emitter's source gets no group here.
 */
#include "content/audio/AudioContent.h"

#include "content/audio/ClipRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/AnimationCurve.h"
#include "game/LevelArt/RandomSoundPlayer.h"
#include "game/Scripts/Services/Audio/SfxBase.h"

#include <string>

namespace content {

namespace {

// The group is looked up by name during the call, so the audio system must already exist and the
// name must match the mixer's spelling.
engine::AudioSource& AddFlatSource(engine::BuildContext& ctx, engine::GameObject& go, const char* group) {
    auto& source = ctx.Add<engine::AudioSource>(go);
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(0.0f);
    source.SetPanStereo(0.0f);
    source.SetOutputAudioMixerGroup(engine::AudioSystem::Get().Mixer().FindGroup(group));
    return source;
}

}  // namespace

AudioServices AddAudioServices(engine::BuildContext& ctx, engine::Transform& parent) {
    AudioServices services;

    auto& changer = ctx.Add<fendrel::AudioSettingsChanger>(ctx.Create("AudioSettingsChanger", &parent));
    // The default slider value of 0.75 plays about 3.5 dB under each channel's full volume.
    changer.SetVolumeCurve(engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                                   {0.1f, 0.55f, 0.0f, 0.0f},
                                                   {0.75f, 0.86f, 0.0f, 0.0f},
                                                   {1.0f, 0.9f, 0.0f, 0.0f}}));
    changer.SetDefaultVolumes(-6.0f, 0.0f, -3.0f);
    services.settingsChanger = &changer;

    engine::GameObject& music = ctx.Create("MusicPlayer", &parent);
    auto& player = ctx.Add<fendrel::MusicPlayer>(music);
    player.SetAudioSource(&AddFlatSource(ctx, music, "Music"));
    player.SetAudioClips(
        {std::string(kMusicOpenSkies), std::string(kMusicCanyonRun), std::string(kMusicPolarLights)});
    services.musicPlayer = &player;

    auto& sfx = ctx.Add<fendrel::SfxPlayer>(ctx.Create("SfxPlayer", &parent));
    // Only the template's key is handed over; no emitter is built here.
    sfx.SetSfxEmitterReference(engine::AssetReference(kSfxEmitterKey));
    services.sfxPlayer = &sfx;
    return services;
}

// The returned pointers are dropped, so users of the template depend on the object names set in
// AddAudioServices.
void BuildProjectAudio(engine::BuildContext& ctx, engine::GameObject& root) {
    AddAudioServices(ctx, root.GetTransform());
}

void BuildSfxEmitter(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& source = ctx.Add<engine::AudioSource>(root);
    source.SetPlayOnAwake(false);
    ctx.Add<fendrel::SfxBase>(root).SetAudioSource(&source);
    // The template is left inactive, so whoever uses an emitter has to activate it.
    ctx.SetActive(root, false);
}

void AddAmbientBed(engine::BuildContext& ctx) {
    engine::GameObject& go = ctx.Create("AmbientBed");
    // The source comes first: it must be enabled when the player starts the first bed.
    engine::AudioSource& source = AddFlatSource(ctx, go, "SFX");
    auto& ambient = ctx.Add<fendrel::RandomSoundPlayer>(go);
    ambient.SetAudioSource(&source);
    // The keys are copied into owned strings, in the order of kAmbientKeys.
    ambient.SetSoundList(
        {std::string(kAmbientKeys[0]), std::string(kAmbientKeys[1]), std::string(kAmbientKeys[2])});
    ambient.SetPlayMultipleSounds(true);
}

}  // namespace content
