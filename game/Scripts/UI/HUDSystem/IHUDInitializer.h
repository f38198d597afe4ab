#pragma once

namespace fendrel {

// The in-flight HUD as the scene binds it.
class IHUDInitializer {
public:
    virtual ~IHUDInitializer() = default;
    // Flashes the damage overlay.
    virtual void PlayDamageEffect() = 0;
};

// A HUD display that can be unbound.
class IHUDElement {
public:
    virtual ~IHUDElement() = default;
    virtual void Deinitialize() = 0;
};

}  // namespace fendrel
