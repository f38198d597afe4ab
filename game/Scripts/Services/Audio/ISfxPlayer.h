#pragma once
// Positional sound effects on pooled emitters. Until the audio service lands, the project context
// serves this with a silent stand-in.
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/math/Vector3.h"

namespace fendrel {

class SfxBase;
class SfxSettings;
enum class AudioClipType;

class ISfxPlayer {
public:
    virtual ~ISfxPlayer() = default;
    virtual void Initialize() = 0;
    // The playing emitter, or null when nothing plays.
    virtual engine::Task<SfxBase*> PlaySfx(const SfxSettings& sfxSettings, engine::Vector3 position) = 0;
    virtual engine::Task<SfxBase*> PlaySfx(const SfxSettings& sfxSettings, engine::Vector3 position,
                                           engine::CancellationToken token) = 0;
    virtual void PlayUISfx(AudioClipType audioClipType, float volume) = 0;
};

}  // namespace fendrel
