#pragma once
// Makes scene objects through the container of the scene it was injected in.
#include "engine/di/Container.h"
#include "game/Scripts/Factories/DependencyFactories/ISceneDependencyFactory.h"

namespace fendrel {

class SceneDependencyFactory final : public ISceneDependencyFactory {
public:
    void Construct(engine::Container& container) { _container = &container; }

protected:
    engine::Container& DependencyContainer() override { return *_container; }

private:
    engine::Container* _container = nullptr;
};

}  // namespace fendrel
