/*
 * Starts an enemy spawn on each touch and lets the spawn's callback set the enemy's coins and send
 * it off. The start is fixed from the aircraft's position at the touch, while the aircraft itself
 * is looked up again when the enemy arrives. Without an environment spawner nothing happens.
 */
#include "game/Scripts/Game/InteractableSystem/Interactables/BattleGate.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/Scripts/Game/Environment/IEnvironmentSpawner.h"
#include "game/Scripts/Game/InteractableSystem/Enemy.h"
#include "game/Scripts/Game/InteractableSystem/IInteractor.h"

namespace fendrel {

engine::Vector3 BattleGate::GetRandomStartPosition(const engine::Transform& target) {
    // A draw above 0.5 picks the right side; 0.5 itself falls to the left.
    const float side = engine::DefaultRandom().Value() > 0.5f ? 1.0f : -1.0f;
    return target.Position() + target.Right() * (side * kStartDistance);
}

void BattleGate::EngageBattle(IInteractor& interactor) {
    if (EnvironmentSpawner == nullptr) {
        return;
    }
    engine::Transform& aircraft = interactor.Transform();
    const engine::Vector3 start = GetRandomStartPosition(aircraft);
    // Without an end point the enemy heads for the gate's own position.
    const engine::Vector3 end = _endPoint != nullptr ? _endPoint->Position() : GetTransform().Position();
    // The enemy may arrive after a load: the aircraft is held weakly, the gate's numbers by value.
    engine::Ref<engine::Transform> target(&aircraft);
    const int32_t drop = _enemyCoinsDrop;
    const int32_t cost = _enemyCoinsCost;
    EnvironmentSpawner
        ->SpawnEnemy(start, engine::Quaternion::Identity(),
                     [target, end, drop, cost](Enemy& enemy) {
                         enemy.OverrideCoins(drop, cost);
                         enemy.Action(target.Get(), end);
                     })
        .Forget();
}

}  // namespace fendrel
