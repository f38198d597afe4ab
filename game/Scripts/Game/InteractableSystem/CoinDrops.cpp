/*
 * Requests coins or gems one by one from the environment spawner, without waiting for any of them.
 * The amount is per item, not shared out: 5 coins of amount 10 carry 50 in all. A count of 0 or
 * less drops nothing.
 */
#include "game/Scripts/Game/InteractableSystem/CoinDrops.h"

#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/ResourceItem.h"

namespace fendrel {

void DropCoins(IEnvironmentSpawner* spawner, engine::Vector3 position, int32_t count, int32_t amount,
               bool forceCollect) {
    if (spawner == nullptr) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The callback captures by value, so it stays valid even if it runs after this function
        // has returned. The amount is set before Action starts the coin.
        spawner
            ->SpawnCoin(position, engine::Quaternion::Identity(),
                        [amount, forceCollect](ResourceItem& coin) {
                            coin.OverrideAmount(amount);
                            coin.Action(forceCollect);
                        })
            .Forget();
    }
}

void DropGems(IEnvironmentSpawner* spawner, engine::Vector3 position, int32_t count, int32_t amount) {
    if (spawner == nullptr) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        spawner
            ->SpawnGem(position, engine::Quaternion::Identity(),
                       [amount](ResourceItem& gem) {
                           gem.OverrideAmount(amount);
                           gem.Action(false);
                       })
            .Forget();
    }
}

}  // namespace fendrel
