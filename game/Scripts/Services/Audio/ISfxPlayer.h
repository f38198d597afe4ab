#pragma once
// Plays positional sound effects on pooled emitters.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Services/Audio/AudioClipType.h"

namespace fendrel {

class SfxBase;
class SfxSettings;

class ISfxPlayer {
public:
    virtual ~ISfxPlayer() = default;
    // Ready to play after this; called once by the start-up.
    virtual void Initialize() = 0;
    // The emitter that plays the sound, or null when the sound may not play now.
    virtual engine::Task<SfxBase*> PlaySfx(const SfxSettings* sfxSettings, engine::Vector3 position) = 0;
    virtual engine::Task<SfxBase*> PlaySfx(const SfxSettings* sfxSettings, engine::Vector3 position,
                                           engine::CancellationToken token) = 0;
    virtual void PlayUISfx(AudioClipType audioClipType, float volume) = 0;
};

}  // namespace fendrel
