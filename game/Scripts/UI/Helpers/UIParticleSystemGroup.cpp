/*
 * Passes a call on to the particle systems of the group in list order, skipping references that
 * hold no system.
 */
#include "game/Scripts/UI/Helpers/UIParticleSystemGroup.h"

namespace fendrel {

void UIParticleSystemGroup::Play() {
    for (const auto& system : _uiParticleSystems) {
        if (system) {
            system->Stop();
            system->Play();
        }
    }
}

void UIParticleSystemGroup::Pause() {
    for (const auto& system : _uiParticleSystems) {
        if (system) {
            system->Pause();
        }
    }
}

// Resumes without the Stop that Play makes first, so a paused effect is not restarted.
void UIParticleSystemGroup::Unpause() {
    for (const auto& system : _uiParticleSystems) {
        if (system) {
            system->Unpause();
        }
    }
}

void UIParticleSystemGroup::Stop() {
    for (const auto& system : _uiParticleSystems) {
        if (system) {
            system->Stop();
        }
    }
}

}  // namespace fendrel
