/*
 * Both callbacks end in the same two methods, which raise an event only when the state really
 * changes.
 */
#include "game/Scripts/Services/Offline/OfflineService.h"

namespace fendrel {

void OfflineService::Awake() {
    TryRaiseReturnToOnlineEvent();
}

void OfflineService::TryRaiseReturnToOnlineEvent() {
    if (_isOnline) {
        return;
    }
    // Set before the event, so a handler that leads back here finds the new state and does not
    // raise it twice.
    _isOnline = true;
    _returnOnline.Invoke();
}

void OfflineService::TryRaiseGoToOfflineEvent() {
    if (!_isOnline) {
        return;
    }
    _isOnline = false;
    _goOffline.Invoke();
}

void OfflineService::OnApplicationFocus(bool focused) {
    if (focused) {
        TryRaiseReturnToOnlineEvent();
    } else {
        TryRaiseGoToOfflineEvent();
    }
}

void OfflineService::OnApplicationPause(bool paused) {
    if (paused) {
        TryRaiseGoToOfflineEvent();
    } else {
        TryRaiseReturnToOnlineEvent();
    }
}

}  // namespace fendrel
