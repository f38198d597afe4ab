/*
 * Keeps a tree of groups under one master and works out a sound's gain and pitch by walking from
 * its group up to the root. Decibels add along the way and pitches multiply. Values are set
 * through named parameters, each tied to one group and to either its volume or its pitch. The
 * change callback, if there is one, runs after each accepted write, even if the value stays the
 * same.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.f;
}  // namespace

AudioMixer::AudioMixer() {
    auto master = std::make_unique<AudioMixerGroup>();
    master->_name = "Master";
    // The master has to be the first group: Gain and Pitch take the front one when given null.
    _groups.push_back(std::move(master));
    ExposeVolume("MasterVolume", Master());
    ExposePitch("MasterPitch", Master());
    // AddGroup returns null for a taken name; the dereference holds because these names differ
    // from each other and from Master.
    ExposeVolume("MusicVolume", *AddGroup("Music"));
    ExposeVolume("SFXVolume", *AddGroup("SFX"));
    ExposeVolume("UIVolume", *AddGroup("UI"));
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->_name == name) {
            return group.get();
        }
    }
    return nullptr;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (FindGroup(name) != nullptr) {
        Log::Error("AudioMixer: there is already a group '{}'", name);
        return nullptr;
    }
    auto group = std::make_unique<AudioMixerGroup>();
    group->_name = std::move(name);
    group->_parent = parent != nullptr ? parent : &Master();
    _groups.push_back(std::move(group));
    // The vector owns groups through unique_ptr, so this pointer and the parent links stay valid
    // as it grows.
    return _groups.back().get();
}

// Volumes and pitches share one set of names, since lookup goes by name alone. The group is kept
// by pointer and must outlive the parameter.
bool AudioMixer::Expose(std::string name, AudioMixerGroup& group, bool pitch) {
    if (FindParameter(name) != nullptr) {
        Log::Error("AudioMixer: parameter '{}' is already exposed", name);
        return false;
    }
    _parameters.push_back({std::move(name), &group, pitch});
    return true;
}

bool AudioMixer::ExposeVolume(std::string name, AudioMixerGroup& group) {
    return Expose(std::move(name), group, false);
}
bool AudioMixer::ExposePitch(std::string name, AudioMixerGroup& group) {
    return Expose(std::move(name), group, true);
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : _parameters) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    // NaN would pass through clamp and spoil the result of the group and its children.
    if (!std::isfinite(value)) {
        Log::Error("AudioMixer: {} cannot be set to {}", name, value);
        return false;
    }
    if (parameter->pitch) {
        // Values out of range are pulled in and still count as success: a pitch of 0 is stored as
        // 0.01.
        parameter->group->_pitch = std::clamp(value, kMinPitch, kMaxPitch);
    } else {
        parameter->group->_volumeDb = std::clamp(value, kSilenceDb, kMaxDb);
    }
    if (_changed) {
        _changed();
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return false;
    }
    value = parameter->pitch ? parameter->group->_pitch : parameter->group->_volumeDb;
    return true;
}

// 20 dB is a factor of ten in amplitude: -20 gives 0.1 and 0 gives 1. The floor gives exact zero.
float AudioMixer::DecibelsToLinear(float db) {
    if (db <= kSilenceDb) {
        return 0.f;
    }
    return std::pow(10.f, db / 20.f);
}

float AudioMixer::Gain(const AudioMixerGroup* group) const {
    if (group == nullptr) {
        group = _groups.front().get();
    }
    float db = 0.f;
    for (const AudioMixerGroup* g = group; g != nullptr; g = g->_parent) {
        // Any silent group on the way silences the sound, whatever the others add.
        if (g->_volumeDb <= kSilenceDb) {
            return 0.f;
        }
        // A group at -6 under a master at -14 sums to -20, a gain of 0.1.
        db += g->_volumeDb;
    }
    return DecibelsToLinear(db);
}

float AudioMixer::Pitch(const AudioMixerGroup* group) const {
    if (group == nullptr) {
        group = _groups.front().get();
    }
    float pitch = 1.f;
    for (const AudioMixerGroup* g = group; g != nullptr; g = g->_parent) {
        // The product is not clamped again: 0.01 under 0.01 gives 0.0001.
        pitch *= g->_pitch;
    }
    return pitch;
}

}  // namespace engine
