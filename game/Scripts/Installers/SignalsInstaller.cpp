/*
 * Puts the signal bus into the container and registers the level, player and match signals on it.
 * The declarations go to the bus resolved from that same container, so they apply to whoever
 * shares it.
 */
#include "game/Scripts/Installers/SignalsInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/Scripts/Signals/LoseLevelSignal.h"
#include "game/Scripts/Signals/MatchItemCollectSignal.h"
#include "game/Scripts/Signals/MatchTimerExpiredSignal.h"
#include "game/Scripts/Signals/PlayerDeathSignal.h"
#include "game/Scripts/Signals/PlayerPitStopSignal.h"
#include "game/Scripts/Signals/PlayerReviveSignal.h"
#include "game/Scripts/Signals/PlayerSpawnSignal.h"
#include "game/Scripts/Signals/StartLevelSignal.h"
#include "game/Scripts/Signals/WinLevelSignal.h"

namespace fendrel {

void SignalsInstaller::InstallBindings(engine::Container& container) {
    engine::SignalBus::Install(container);
    // Resolving comes after Install, which is what puts the bus into the container; the two steps
    // cannot be swapped.
    engine::SignalBus& bus = container.Resolve<engine::SignalBus>();
    // Declaration is per type, so a new signal type needs its own line here.
    bus.DeclareSignal<StartLevelSignal>();
    bus.DeclareSignal<WinLevelSignal>();
    bus.DeclareSignal<LoseLevelSignal>();
    bus.DeclareSignal<PlayerSpawnSignal>();
    bus.DeclareSignal<PlayerDeathSignal>();
    bus.DeclareSignal<PlayerReviveSignal>();
    bus.DeclareSignal<PlayerPitStopSignal>();
    bus.DeclareSignal<MatchTimerExpiredSignal>();
    bus.DeclareSignal<MatchItemCollectSignal>();
}

}  // namespace fendrel
