#pragma once
// A capacity piece from a capacity chest: raises the weapon capacity's progress when it reaches the
// capacity gauge.
#include "game/Scripts/Game/InteractableSystem/Collectible.h"

namespace fendrel {

class ChestPiece final : public Collectible {
public:
    ChestPiece();

    void Initialize(IFollowingCamera* followingCamera, IUIManager* uiManager, IPool* pool,
                    IStatInitializer* statInitializer, IHapticsService* hapticsService) {
        InitializeServices(followingCamera, uiManager, pool, statInitializer, hapticsService);
    }
    void Action(float amount) {
        _amount = amount;
        Launch(false);
    }
    float Amount() const { return _amount; }
    void UpdateCapacityAmount(float amount);

protected:
    void Credit() override { UpdateCapacityAmount(_amount); }
    GameplayCounter Counter() const override { return GameplayCounter::Capacity; }

private:
    float _amount = 0.0f;
};

}  // namespace fendrel
