/*
 * Keeps one flag and two events behind the focus and pause callbacks. Subscribers get the events
 * by reference, so they register on the service's own objects.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Scripts/Services/Offline/IOfflineService.h"

namespace fendrel {

// Turns the application's focus and pause callbacks into one online/offline edge.
class OfflineService final : public engine::Component, public IOfflineService {
public:
    engine::Event<>& ReturnOnline() override { return _returnOnline; }
    engine::Event<>& GoOffline() override { return _goOffline; }
    bool IsOnline() const { return _isOnline; }

    void TryRaiseReturnToOnlineEvent();
    void TryRaiseGoToOfflineEvent();

    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void Awake() override;

    engine::Event<> _returnOnline;
    engine::Event<> _goOffline;
    // False until Awake, so the start itself counts as a return and raises ReturnOnline once.
    bool _isOnline = false;
};

}  // namespace fendrel
