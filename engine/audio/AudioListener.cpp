/*
 * Registers the listener with the audio system while it is enabled and forwards application
 * pauses.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
    AudioSystem::Get().SetListener(this);
}

void AudioListener::OnDisable() {
    // Nothing to remove when the service is absent.
    if (AudioSystem* system = Engine::Current().TryService<AudioSystem>()) {
        system->RemoveListener(this);
    }
}

void AudioListener::OnApplicationPause(bool paused) {
    AudioSystem::Get().SetPaused(paused);
}

}  // namespace engine
