#pragma once
// A chest that bursts into coins when it is shot or touched.
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

#include <cstdint>

namespace fendrel {

class CoinChest final : public Interactable {
public:
    void SetCoins(int32_t coinsAmount, int32_t cost) {
        _coinsAmount = coinsAmount;
        _cost = cost;
    }
    int32_t CoinsAmount() const { return _coinsAmount; }
    int32_t Cost() const { return _cost; }

    void TakeDamage(const DamageEvent& damageEvent) override;
    void Interact(IInteractor& interactor) override;
    // Forced coins cannot be caught on their way to the counter.
    void SpawnCoins(bool forceCollect);

private:
    int32_t _coinsAmount = 5;
    int32_t _cost = 5;
};

}  // namespace fendrel
