#pragma once
// AudioClipRegistry: the clips content names by key, made by code (the repository holds no audio
// files). A clip is made the first time it is asked for and kept for the run; Prepare starts the
// making on a worker thread so that a long clip (a music track) does not hold up the frame.
//
//   engine::AudioClipRegistry::Register("sfx_click", &SynthesiseClick);
//   auto clip = engine::AudioClipRegistry::Get("sfx_click");       // made now if need be
//   engine::AudioClipRegistry::Prepare("music_open_skies");          // made in the background
//   auto music = engine::AudioClipRegistry::TryGet("music_open_skies");  // null until it is ready
#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClipRegistry {
public:
    using Maker = std::function<std::shared_ptr<AudioClip>()>;

    static void Register(std::string key, Maker maker);
    static void Unregister(std::string_view key);
    static bool Has(std::string_view key);

    // The clip, made on this thread if it is not made yet (waiting for a background make). Null for
    // a key that is not registered.
    static std::shared_ptr<const AudioClip> Get(std::string_view key);
    // The clip if it is made; otherwise starts making it in the background and returns null.
    static std::shared_ptr<const AudioClip> TryGet(std::string_view key);
    static void Prepare(std::string_view key);
    // Drops every made clip (the makers stay).
    static void Forget();
    // Waits until every clip being made in the background is made (a clip left to Get is not
    // made): for measurements of play that the makers' threads must not run into.
    static void WaitForBackgroundMakes();
    // Stops the background makes of makers that poll MakingCancelled (a long one, such as a music
    // track, checks as it goes and gives up with null), waits for them, and drops every clip as
    // Forget does: what is asked for later is made afresh. A run that ends calls it so that its
    // exit does not wait for music nobody will hear.
    static void CancelBackgroundMakes();
    static bool MakingCancelled();
};

}  // namespace engine
