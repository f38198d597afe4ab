/*
 * Drops the coins and then shrinks away on a hit as well as a touch; the damage value is ignored,
 * and only a touch forces the coins' collection.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/CoinChest.h"

#include "engine/core/Transform.h"
#include "game/Scripts/Game/InteractableSystem/CoinDrops.h"

namespace fendrel {

void CoinChest::TakeDamage(const DamageEvent&) {
    HapticTap();
    SpawnCoins(false);
    Disable(true);
}

void CoinChest::Interact(IInteractor&) {
    HapticTap();
    SpawnCoins(true);
    Disable(true);
}

void CoinChest::SpawnCoins(bool forceCollect) {
    DropCoins(EnvironmentSpawner, GetTransform().Position(), _coinsAmount, _cost, forceCollect);
}

}  // namespace fendrel
