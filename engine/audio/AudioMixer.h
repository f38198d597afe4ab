#pragma once
// AudioMixer: named groups that sources send their sound to, each with a volume in decibels and a
// pitch, and the parameters the game sets by name. Groups form a tree under "Master"; a source's
// gain is the product of its own and of every group up to Master, and so is its pitch. A source
// without a group goes to Master.
//
// The default mixer has Master with the children Music, SFX and UI, and exposes
//   "MasterVolume", "MusicVolume", "SFXVolume", "UIVolume"   decibels, -80 (silence) .. 20
//   "MasterPitch"                                             ratio, 1 is normal, 0.01 .. 10
// Values outside the range are clamped; -80 dB or less is silence.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerGroup {
public:
    const std::string& Name() const { return _name; }
    AudioMixerGroup* Parent() const { return _parent; }
    float VolumeDb() const { return _volumeDb; }
    float Pitch() const { return _pitch; }

private:
    friend class AudioMixer;
    std::string _name;
    AudioMixerGroup* _parent = nullptr;
    float _volumeDb = 0.f;
    float _pitch = 1.f;
};

class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.f;
    static constexpr float kMaxDb = 20.f;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioMixerGroup& Master() { return *_groups.front(); }
    // Null for a name that is not a group.
    AudioMixerGroup* FindGroup(std::string_view name) const;
    // A new group under `parent` (Master when null). Null with an error when the name is taken.
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);

    // Exposes a group's volume (decibels) or pitch under a parameter name.
    bool ExposeVolume(std::string name, AudioMixerGroup& group);
    bool ExposePitch(std::string name, AudioMixerGroup& group);

    // False (nothing changes) for a name that is not exposed or a value that is not a number.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    // Linear gain and pitch of a group with its ancestors (Master for null).
    float Gain(const AudioMixerGroup* group) const;
    float Pitch(const AudioMixerGroup* group) const;

    static float DecibelsToLinear(float db);

    // Called after every change (the audio system pushes the new values to the playing sounds).
    void SetChangeListener(std::function<void()> listener) { _changed = std::move(listener); }

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
        bool pitch;
    };
    const Parameter* FindParameter(std::string_view name) const;
    bool Expose(std::string name, AudioMixerGroup& group, bool pitch);

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
    std::function<void()> _changed;
};

}  // namespace engine
