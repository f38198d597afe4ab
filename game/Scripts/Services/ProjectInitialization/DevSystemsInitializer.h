#pragma once
// A development stand-in for the start-up gate: always ready.
#include "game/Scripts/Services/ProjectInitialization/ISystemsInitializer.h"

namespace fendrel {

class DevSystemsInitializer final : public ISystemsInitializer {
public:
    void StartSystemsInitialization() override;
    void GetNotifiedWhenSystemDidInitialized(std::function<void(bool)> onComplete) override;
};

}  // namespace fendrel
