#pragma once
// AudioSource: plays clips from its object's position. One main sound (Play, Pause, UnPause, Stop;
// Loop and Time apply to it) plus any number of one-shots laid over it (PlayOneShot). Stop ends all
// of them; disabling the source stops it too, and enabling it plays the clip when PlayOnAwake is set.
//
// A source that is disabled or on an inactive object plays nothing (a warning says so).
//
// Loudness = mixer gain of the output group × Volume × one-shot scale × distance gain, silent when
// muted; pitch = mixer pitch × Pitch. The distance gain comes from the distance to the listener
// through the rolloff:
//   Logarithmic  min / d, between MinDistance and MaxDistance (no further fall beyond it)
//   Linear       1 at MinDistance down to 0 at MaxDistance
//   Custom       the curve at d, in world units (0..1, clamped)
// and SpatialBlend mixes the flat sound (1, panned by PanStereo) with the positional one (distance
// gain, panned toward where the source is). Stereo clips are not panned. DopplerLevel and Spread are
// kept for the game's settings; this mixer does not simulate them.
//
// IsPlaying is true while the main sound plays (not while it is paused) or any one-shot does.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixerGroup;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    AudioMixerGroup* OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    float Volume() const { return _volume; }
    void SetVolume(float volume);  // 0..1
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);  // 0..3
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    float PanStereo() const { return _panStereo; }
    void SetPanStereo(float pan);  // -1 left .. 1 right
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);  // 0 flat .. 1 positional
    float DopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float level) { _dopplerLevel = level; }
    float Spread() const { return _spread; }
    void SetSpread(float degrees) { _spread = degrees; }
    AudioRolloffMode RolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode);
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);
    const AnimationCurve& CustomRolloffCurve() const { return _customRolloff; }
    void SetCustomRolloffCurve(AnimationCurve curve);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);

    bool IsPlaying() const;
    // Seconds into the main sound; setting it before Play chooses where Play starts.
    float Time() const;
    void SetTime(float seconds);

    // The positional gain at `distance` from the listener (rolloff alone, before blending).
    float DistanceGain(float distance) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem* System() const;
    bool CanPlay() const;
    void Refresh();

    std::shared_ptr<const AudioClip> _clip;
    AudioMixerGroup* _group = nullptr;
    float _volume = 1.f;
    float _pitch = 1.f;
    float _panStereo = 0.f;
    float _spatialBlend = 0.f;
    float _dopplerLevel = 1.f;
    float _spread = 0.f;
    float _minDistance = 1.f;
    float _maxDistance = 500.f;
    float _startTime = 0.f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
    AnimationCurve _customRolloff;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _paused = false;
    mutable AudioVoice _main;
    mutable std::vector<AudioVoice> _oneShots;
};

}  // namespace engine
