#include "game/Scripts/Services/ProjectInitialization/MirelleSystemsInitializer.h"

#include "engine/platform/sdk/PublisherSdk.h"

namespace fendrel {

void MirelleSystemsInitializer::StartSystemsInitialization() {
    // A restart from the boot scene starts the gate again: it is listening already.
    if (_started) {
        return;
    }
    _started = true;
    engine::PublisherSdk& sdk = engine::PublisherSdk::Get();
    std::weak_ptr<bool> alive = _alive;
    sdk.SubscribeReady([this, alive](bool initialized, bool consentGiven) {
        const std::shared_ptr<bool> living = alive.lock();
        if (living && *living) {
            OnMirelleInitialized(initialized, consentGiven);
        }
    });
    if (!sdk.IsInitializing() && !sdk.IsReady()) {
        sdk.Initialize();
    }
}

void MirelleSystemsInitializer::GetNotifiedWhenSystemDidInitialized(std::function<void(bool)> onComplete) {
    if (!_mirelleInitialized) {
        onInitializeCallback = std::move(onComplete);
        return;
    }
    if (onComplete) {
        onComplete(true);
    }
}

void MirelleSystemsInitializer::OnMirelleInitialized(bool /*initialized*/, bool /*consentGiven*/) {
    _mirelleInitialized = true;
    if (onInitializeCallback) {
        // Kept: a later report calls it again.
        std::function<void(bool)> callback = onInitializeCallback;
        callback(true);
    }
}

}  // namespace fendrel
