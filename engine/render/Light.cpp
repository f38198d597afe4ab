/*
 * Registers the light with the current render system and remembers it, so disabling unregisters
 * from that same one.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    _system = &RenderSystem::Current();
    _system->Register(*this);
}

void Light::OnDisable() {
    if (_system != nullptr) {
        _system->Unregister(*this);
        _system = nullptr;
    }
}

}  // namespace engine
