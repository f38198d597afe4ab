#pragma once
// The start-up gate over the publisher's SDK. Starting it starts the SDK and listens for its
// report. One callback is kept (a later request replaces an earlier one) and is called with true at
// every report, whatever the SDK's flags say; a request after the report is answered at once.
#include "game/Scripts/Services/ProjectInitialization/ISystemsInitializer.h"

#include <memory>

namespace fendrel {

class MirelleSystemsInitializer final : public ISystemsInitializer {
public:
    MirelleSystemsInitializer() : _alive(std::make_shared<bool>(true)) {}
    ~MirelleSystemsInitializer() override { *_alive = false; }

    void StartSystemsInitialization() override;
    void GetNotifiedWhenSystemDidInitialized(std::function<void(bool)> onComplete) override;

    bool IsInitialized() const { return _mirelleInitialized; }
    // What the SDK's report runs.
    void OnMirelleInitialized(bool initialized, bool consentGiven);

private:
    bool _mirelleInitialized = false;
    bool _started = false;
    std::function<void(bool)> onInitializeCallback;
    // The SDK may report after the gate is gone (its listener outlives it).
    std::shared_ptr<bool> _alive;
};

}  // namespace fendrel
