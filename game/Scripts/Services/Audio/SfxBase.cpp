/*
 * Carries one emitter through a lending: Initialize copies the settings onto the source, Play
 * starts it, and GiveBack hands it back to SfxPlayer. GiveBack is reached from WaitForSfxEnd when
 * the source falls silent, or from Stop. Starting or stopping a sound first ends the wait held in
 * _playCoroutine, so an emitter has at most one wait pending.
 */
#include "game/Scripts/Services/Audio/SfxBase.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "game/Scripts/Services/Audio/SfxPlayer.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"

namespace fendrel {

void SfxBase::Initialize(const SfxSettings& settings, SfxPlayer* sfxPlayer) {
    // GiveBack counts up too: the first lending has serial 1, its return makes 2 and the next
    // lending 3, so an entry that holds 1 matches neither.
    ++_playSerial;
    _sfxPlayer = sfxPlayer;
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        return;
    }
    source->SetClip(settings.Clip());
    source->SetOutputAudioMixerGroup(
        settings.MixerGroup().empty() ? nullptr
                                      : engine::AudioSystem::Get().Mixer().FindGroup(settings.MixerGroup()));
    source->SetVolume(settings.Volume());
    source->SetLoop(settings.Loop());
    source->SetPitch(settings.Pitch());
    source->SetPanStereo(settings.StereoPan());
    source->SetSpatialBlend(settings.SpatialBlend());
    source->SetDopplerLevel(settings.DopplerLevel());
    source->SetSpread(settings.Spread());
    source->SetRolloffMode(settings.RolloffMode());
    source->SetMinDistance(settings.MinDistance());
    source->SetMaxDistance(settings.MaxDistance());
    if (settings.RolloffMode() == engine::AudioRolloffMode::Custom) {
        source->SetCustomRolloffCurve(settings.RolloffCurve());
    }
    source->SetPlayOnAwake(settings.PlayOnAwake());
    // Has to follow the SetPitch above, since the random value replaces the fixed one.
    if (settings.RandomizePitch()) {
        source->SetPitch(engine::DefaultRandom().Range(settings.PitchRange().x, settings.PitchRange().y));
    }
    // The pick replaces the clip set above. The check for keys keeps it from indexing an empty
    // list.
    if (settings.RandomizeClip() && !settings.ClipKeys().empty()) {
        const auto clips = settings.Clips();
        source->SetClip(
            clips[static_cast<size_t>(engine::DefaultRandom().Range(0, static_cast<int>(clips.size())))]);
    }
}

void SfxBase::StopWait() {
    if (_playCoroutine) {
        StopRoutine(_playCoroutine);
    }
    _playCoroutine = {};
}

void SfxBase::Play() {
    // An earlier wait left running would give the emitter back a second time when the sound ends.
    StopWait();
    if (!GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(true);
    }
    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        return;
    }
    if (!source->Enabled()) {
        source->SetEnabled(true);
    }
    source->Play();
    // A looping sound gets no wait and stays lent until Stop.
    if (!source->Loop()) {
        _playCoroutine = StartRoutine(WaitForSfxEnd());
    }
}

void SfxBase::PlayOneShot(engine::AudioSource& audioSource) {
    if (engine::AudioSource* own = _audioSource.Get()) {
        own->SetEnabled(false);
    }
    StopWait();
    if (engine::AudioSource* own = _audioSource.Get()) {
        audioSource.PlayOneShot(own->Clip());
    }
    _playCoroutine = StartRoutine(WaitForSfxEnd());
}

void SfxBase::Stop() {
    // The wait goes first: once the source is silent it would end as well and give the emitter
    // back twice.
    StopWait();
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->Stop();
    }
    GiveBack();
}

engine::Routine SfxBase::WaitForSfxEnd() {
    // The condition captures this copy rather than the component, and a source that is gone counts
    // as ended.
    engine::Ref<engine::AudioSource> source = _audioSource;
    co_await engine::WaitWhile{[source] { return source && source->IsPlaying(); }};
    // Cleared before GiveBack, so that a later StopWait has no finished routine to stop.
    _playCoroutine = {};
    GiveBack();
}

void SfxBase::GiveBack() {
    // The lending ends here: a queue entry of it is stale from now on.
    ++_playSerial;
    if (SfxPlayer* player = _sfxPlayer.Get()) {
        player->Return(*this);
    }
}

}  // namespace fendrel
