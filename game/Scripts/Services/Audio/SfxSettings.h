/*
 * Holds the values that SfxBase::Initialize copies onto an audio source, together with the
 * frequent flag that SfxPlayer reads for its queue limit. Clips are stored as keys and looked up
 * when asked for. The setters store what they are given; it is Validate that checks whether the
 * values fit together.
 */
#pragma once
// How one sound plays: its clip (by clip key), the mixer group it goes to, and its source settings.
#include "engine/assets/SettingsAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace fendrel {

class SfxSettings final : public engine::SettingsAsset {
public:
    // The clips, made on first use from their keys (null for an unset key).
    std::shared_ptr<const engine::AudioClip> Clip() const;
    // Looks up every key in the list, even when just one clip is to be played.
    std::vector<std::shared_ptr<const engine::AudioClip>> Clips() const;
    const std::string& ClipKey() const { return _clip; }
    const std::vector<std::string>& ClipKeys() const { return _clips; }
    const std::string& MixerGroup() const { return _mixerGroup; }
    bool RandomizeClip() const { return _randomizeClip; }
    bool Loop() const { return _loop; }
    bool PlayOnAwake() const { return _playOnAwake; }
    float Volume() const { return _volume; }
    float Pitch() const { return _pitch; }
    float StereoPan() const { return _stereoPan; }
    float SpatialBlend() const { return _spatialBlend; }
    float DopplerLevel() const { return _dopplerLevel; }
    float Spread() const { return _spread; }
    engine::AudioRolloffMode RolloffMode() const {
        // The cast does not check the number; Validate is what holds it to 0, 1 or 2.
        return static_cast<engine::AudioRolloffMode>(_rolloffMode);
    }
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }
    const engine::AnimationCurve& RolloffCurve() const { return _rolloffCurve; }
    // Frequent sounds count towards SfxPlayer's queue limit; the others pass without being queued.
    bool Frequent() const { return _frequent; }
    bool RandomizePitch() const { return _randomizePitch; }
    engine::Vector2 PitchRange() const { return _pitchRange; }

    // Clip keys resolve; the group is one of the mixer's; a flat sound is centred.
    void Validate(engine::ValidationContext& context) const override;

    // For code-made settings.
    void SetClipKey(std::string key) { _clip = std::move(key); }
    void SetClipKeys(std::vector<std::string> keys) { _clips = std::move(keys); }
    void SetMixerGroup(std::string group) { _mixerGroup = std::move(group); }
    void SetFrequent(bool frequent) { _frequent = frequent; }
    void SetLoop(bool loop) { _loop = loop; }
    // A blend of 0 needs SetStereoPan(0) as well to pass Validate, because the default pan is 1.
    void SetSpatialBlend(float blend) { _spatialBlend = blend; }
    void SetStereoPan(float pan) { _stereoPan = pan; }

private:
    // Replaced in playback by a pick from _clips when random choice is on and there are keys, but
    // still checked by Validate if set.
    std::string _clip;
    std::string _mixerGroup;
    bool _randomizeClip = false;
    // SfxBase reads these only while _randomizeClip is set.
    std::vector<std::string> _clips;
    bool _loop = false;
    bool _playOnAwake = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _stereoPan = 1.0f;
    float _spatialBlend = 1.0f;
    float _dopplerLevel = 0.0f;
    float _spread = 0.0f;
    int32_t _rolloffMode = 2;  // 0 logarithmic, 1 linear, 2 custom
    float _minDistance = 1.0f;
    float _maxDistance = 250.0f;
    // Falls from 1 at distance 1 to 0 at distance 250, the span of the default _minDistance and
    // _maxDistance. It does not follow when those are changed, and SfxBase applies it in mode 2
    // only.
    engine::AnimationCurve _rolloffCurve = engine::AnimationCurve::Linear(1.0f, 1.0f, 250.0f, 0.0f);
    bool _frequent = false;
    bool _randomizePitch = false;
    // The bounds, x then y, of the random pitch that replaces _pitch when _randomizePitch is set.
    // Set both together: the default range gives a pitch of 0.
    engine::Vector2 _pitchRange{0.0f, 0.0f};
    // A new field has to be named here too to count among the asset's fields.
    ENGINE_SETTINGS_FIELDS(SfxSettings, _clip, _mixerGroup, _randomizeClip, _clips, _loop, _playOnAwake,
                           _volume, _pitch, _stereoPan, _spatialBlend, _dopplerLevel, _spread, _rolloffMode,
                           _minDistance, _maxDistance, _rolloffCurve, _frequent, _randomizePitch, _pitchRange)
};

}  // namespace fendrel
