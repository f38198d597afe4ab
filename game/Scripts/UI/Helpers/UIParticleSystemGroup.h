#pragma once
// UI particle systems played, paused and stopped together, in their order.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiParticleSystem.h"

#include <vector>

namespace fendrel {

class UIParticleSystemGroup final : public engine::Component {
public:
    void SetParticleSystems(std::vector<engine::ui::UiParticleSystem*> systems) {
        _uiParticleSystems.assign(systems.begin(), systems.end());
    }

    // Each system stops, then starts emitting from the beginning.
    void Play();
    void Pause();
    void Unpause();
    void Stop();

private:
    std::vector<engine::Ref<engine::ui::UiParticleSystem>> _uiParticleSystems;
};

}  // namespace fendrel
