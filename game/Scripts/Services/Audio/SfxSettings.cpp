/*
 * Resolves clip keys through the registry at each call and checks a settings asset for values that
 * do not fit together. No clip is held here, only its key.
 */
#include "game/Scripts/Services/Audio/SfxSettings.h"

#include "engine/audio/AudioClipRegistry.h"

#include <array>
#include <string_view>

namespace fendrel {

namespace {
// The groups of the game's mixer.
constexpr std::array<std::string_view, 4> kMixerGroups{"Master", "Music", "SFX", "UI"};
}  // namespace

std::shared_ptr<const engine::AudioClip> SfxSettings::Clip() const {
    return _clip.empty() ? nullptr : engine::AudioClipRegistry::Get(_clip);
}

std::vector<std::shared_ptr<const engine::AudioClip>> SfxSettings::Clips() const {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    // Gives one entry per key, in key order and with repeats, so a key listed twice has two
    // chances in a random pick.
    for (const std::string& key : _clips) {
        clips.push_back(engine::AudioClipRegistry::Get(key));
    }
    return clips;
}

void SfxSettings::Validate(engine::ValidationContext& context) const {
    // _clip may be empty only when random choice is on and has keys to choose from.
    context.Require(!_clip.empty() || (_randomizeClip && !_clips.empty()), "_clip", "names a clip");
    if (!_clip.empty()) {
        context.Require(engine::AudioClipRegistry::Has(_clip), "_clip", "names a clip the game makes");
    }
    for (const std::string& key : _clips) {
        context.Require(engine::AudioClipRegistry::Has(key), "_clips", "names clips the game makes");
    }
    // An empty group passes, because SfxBase then gives the source no mixer group.
    bool knownGroup = _mixerGroup.empty();
    for (std::string_view group : kMixerGroups) {
        knownGroup = knownGroup || group == _mixerGroup;
    }
    context.Require(knownGroup, "_mixerGroup", "is a group of the mixer");
    // Only a blend of exactly 0 is held to this; at 0.5 any pan passes.
    if (_spatialBlend == 0.0f) {
        context.Require(_stereoPan == 0.0f, "_stereoPan", "a 2D sound is centred (spatial blend 0, pan 0)");
    }
    context.Require(_rolloffMode >= 0 && _rolloffMode <= 2, "_rolloffMode", "is 0, 1 or 2");
}

}  // namespace fendrel
