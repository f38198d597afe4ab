#pragma once
// Makes the game's states through the container it was injected with, so they are injected too.
#include "engine/di/Container.h"
#include "game/Scripts/Factories/States/IStateFactory.h"

namespace fendrel {

class StateFactory final : public IStateFactory {
public:
    void Construct(engine::Container& container) { _container = &container; }

protected:
    engine::Container& StateContainer() override { return *_container; }

private:
    engine::Container* _container = nullptr;
};

}  // namespace fendrel
