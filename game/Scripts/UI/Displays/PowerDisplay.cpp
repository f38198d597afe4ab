/*
 * Keeps a label in step with the Power stat by rereading the stat whenever one of three events
 * fires. The events only trigger the reread; the value always comes from the stat service.
 */
#include "game/Scripts/UI/Displays/PowerDisplay.h"

#include "engine/math/NumberFormat.h"
#include "game/Scripts/Game/GameUpgradeSystem/IGameUpgradeInitializer.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"

namespace fendrel {

void PowerDisplay::Initialize(IGameUpgradeInitializer& gameUpgradeInitializer,
                              IStatInitializer& statInitializer) {
    // Drops the subscriptions of an earlier Initialize, so a second call does not leave old
    // services driving this label.
    OnDestroy();
    _gameUpgradeInitializer = &gameUpgradeInitializer;
    _statInitializer = &statInitializer;
    // Needs the stat service pointer set just above, because Refresh dereferences it unchecked.
    Refresh();
    _upgraded = gameUpgradeInitializer.OnUpgrade().Subscribe([this](const std::string&) { Refresh(); });
    _statChanged = statInitializer.OnStatChanged().Subscribe([this](StatId id) {
        if (id == StatId::Power) {
            Refresh();
        }
    });
    _initialized = statInitializer.OnInitialized().Subscribe([this] { Refresh(); });
}

void PowerDisplay::OnDestroy() {
    _upgraded.Unsubscribe();
    _statChanged.Unsubscribe();
    _initialized.Unsubscribe();
}

void PowerDisplay::Refresh() {
    cardview::SetText(_label.Get(),
                      "Power: " + engine::FormatG(_statInitializer->GetStatValue(StatId::Power)));
}

}  // namespace fendrel
