#pragma once
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"

namespace fendrel {

// The project-wide adapters to the publisher's SDK: analytics and the start-up gate.
class ProductionInstaller final : public engine::Component, public engine::Installer {
public:
    void InstallBindings(engine::Container& container) override;
};

}  // namespace fendrel
