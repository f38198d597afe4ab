#pragma once
// A gate that releases a battle enemy beside the aircraft as it flies through; the enemy heads for
// the gate's end point.
#include "engine/math/Vector3.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

#include <cstdint>

namespace fendrel {

class BattleGate final : public Interactable {
public:
    static constexpr float kStartDistance = 25.0f;

    void SetParts(engine::Transform* endPoint, int32_t enemyCoinsDrop = 5, int32_t enemyCoinsCost = 2) {
        _endPoint = endPoint;
        _enemyCoinsDrop = enemyCoinsDrop;
        _enemyCoinsCost = enemyCoinsCost;
    }
    engine::Transform* EndPoint() const { return _endPoint; }
    int32_t EnemyCoinsDrop() const { return _enemyCoinsDrop; }
    int32_t EnemyCoinsCost() const { return _enemyCoinsCost; }

    void Interact(IInteractor& interactor) override { EngageBattle(interactor); }
    void EngageBattle(IInteractor& interactor);
    // 25 units to the right or the left of `target`, even odds.
    static engine::Vector3 GetRandomStartPosition(const engine::Transform& target);

private:
    engine::Transform* _endPoint = nullptr;
    int32_t _enemyCoinsDrop = 5;
    int32_t _enemyCoinsCost = 2;
};

}  // namespace fendrel
