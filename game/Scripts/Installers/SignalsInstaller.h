#pragma once
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"

namespace fendrel {

// Installs the signal bus and declares the game's nine signals. Firing one that nobody hears is
// silent.
class SignalsInstaller final : public engine::Component, public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace fendrel
