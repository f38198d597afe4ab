#pragma once
// A pile that breaks apart under fire: each piece it loses bursts into two capacity pieces that
// raise the weapon capacity. Touching it removes it without paying.
#include "engine/assets/AssetReference.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Scripts/Game/InteractableSystem/Interactable.h"

#include <vector>

namespace fendrel {

class ChestView;

class CapacityChest final : public Interactable {
public:
    static constexpr int kPiecesPerLostPiece = 2;

    // `chestPieces`: the capacity-piece template of each grade, from the first.
    void SetParts(ChestView* chestView, std::vector<engine::AssetReference> chestPieces,
                  float multiplier = 1.0f) {
        _chestView = chestView;
        _chestPieces = std::move(chestPieces);
        _multiplier = multiplier;
    }
    const std::vector<engine::AssetReference>& ChestPieces() const { return _chestPieces; }
    ChestView* View() const { return _chestView; }
    // Each piece that reaches the HUD raises the capacity by at most one level: the most levels
    // this chest can give.
    size_t MostCapacityLevels() const;

    void TakeDamage(const DamageEvent& damageEvent) override;
    void Interact(IInteractor& interactor) override;
    void UpdateView();

    float Health() const { return _health; }
    float CurrentHealth() const { return _currentHealth; }

protected:
    void OnInitialized() override;
    void OnDestroyed() override;

private:
    ChestView* _chestView = nullptr;
    std::vector<engine::AssetReference> _chestPieces;
    // The positions of the pieces a hit knocked off, kept between hits so a hit doesn't allocate.
    std::vector<engine::Vector3> _removed;
    float _health = 0.0f;
    float _currentHealth = 0.0f;
    float _multiplier = 1.0f;
    float _minCapacity = 10.0f;
    engine::Tween _punchTween;
};

}  // namespace fendrel
